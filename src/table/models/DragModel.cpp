#include "table/models/DragModel.h"

#include "inject/Injector.h"
#include "table/models/IDragPolicy.h"
#include "table/models/TableModel.h"

namespace baize::table {

void DragModel::Inject(inject::Injector& injector) {
    TableModel = injector.Get<table::TableModel>();
    // Every mode binds one; a table of an unregistered mode lets no ball be dragged.
    DragPolicy = injector.TryGet<IDragPolicy>();
}

engine::Ref<IDragArea> DragModel::GetDragArea() const {
    return TableModel && TableModel->GameMoveId == 0 ? BaseDragArea : DragArea;
}

bool DragModel::CanBallBeDragged(const BallModel& ballModel) const {
    return DragPolicy && DragPolicy->CanBallBeDragged(ballModel);
}

}  // namespace baize::table
