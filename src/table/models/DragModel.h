#pragma once

#include <memory>

#include "common/values/NotifiableValue.h"
#include "engine/scene/Ref.h"
#include "table/models/IDragArea.h"

namespace baize::inject {
class Injector;
}

namespace baize::table {

class BallModel;
class IDragPolicy;
class TableModel;

// Ball in hand: who may drag which ball, and where it may be put.
class DragModel {
public:
    void Inject(inject::Injector& injector);

    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<IDragPolicy> DragPolicy;
    common::NotifiableValue<bool> CanDrag{false};
    // By the local player, or by the opponent as the server relays it.
    common::NotifiableValue<bool> IsBallBeingDragged{false};
    common::NotifiableValue<bool> DisplayIndicator{false};
    // Set by the table's start commands.
    engine::Ref<IDragArea> BaseDragArea;
    engine::Ref<IDragArea> DragArea;

    // The break area while the game's first move is open, the full area afterwards.
    engine::Ref<IDragArea> GetDragArea() const;
    bool CanBallBeDragged(const BallModel& ballModel) const;
};

}  // namespace baize::table
