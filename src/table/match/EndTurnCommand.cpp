/*
 * Clears the dragging flag in the shared drag model and leaves the permission to drag as it was.
 */
#include "table/match/EndTurnCommand.h"

#include "inject/Injector.h"
#include "table/models/DragModel.h"

namespace baize::table {

void EndTurnCommand::Inject(inject::Injector& injector) {
    DragModel = injector.Get<table::DragModel>();
}

void EndTurnCommand::Execute() {
    DragModel->IsBallBeingDragged.SetValue(false);
}

}  // namespace baize::table
