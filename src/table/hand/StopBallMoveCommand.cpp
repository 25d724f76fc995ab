/*
 * Takes the table out of the dragging state at once and hands input back after a delay. Apart from
 * Lifetime, the injected objects are required, as Execute uses them unchecked.
 */
#include "table/hand/StopBallMoveCommand.h"

#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "table/context/TableLifetime.h"
#include "table/models/DragModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/StateInTable.h"
#include "table/models/TableModel.h"

namespace baize::table {

void StopBallMoveCommand::Inject(inject::Injector& injector) {
    TableModel = injector.Get<table::TableModel>();
    InputEnabledModel = injector.Get<table::InputEnabledModel>();
    StateInTable = injector.Get<table::StateInTable>();
    DragModel = injector.Get<table::DragModel>();
    Tweens = injector.Get<engine::TweenManager>();
    Lifetime = injector.TryGet<TableLifetime>();
}

void StopBallMoveCommand::Execute() {
    // Set before the two values below, so their subscribers already read Move.
    StateInTable->TableState = TableStates::Move;
    DragModel->IsBallBeingDragged.SetValue(false);
    DragModel->DisplayIndicator.SetValue(DragModel->CanDrag.Value());
    // Weak: a table closed before the delay leaves nothing to write to.
    std::weak_ptr<table::InputEnabledModel> input = InputEnabledModel;
    std::weak_ptr<table::TableModel> table = TableModel;
    auto call = Tweens->DelayedCall(
        kInputDelay,
        [input, table] {
            auto in = input.lock();
            auto model = table.lock();
            if (in && model) {
                // The turn is read when the delay runs out, so a turn that changes in the meantime
                // decides whether input comes on.
                in->SetIsEnabled(model->IsMyTurn());
            }
        },
        true);
    // Lifetime is optional. Without it the call has no owner, and the weak pointers alone keep it
    // from touching models that are gone.
    if (Lifetime) {
        call.SetOwner(Lifetime->Watch());
    }
}

}  // namespace baize::table
