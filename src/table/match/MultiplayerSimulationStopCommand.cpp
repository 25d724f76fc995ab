/*
 * Returns the table to the Move state at once and lets the move-start signal follow through a
 * delayed tween call, so the signal's listeners find the state already set.
 */
#include "table/match/MultiplayerSimulationStopCommand.h"

#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "table/context/TableLifetime.h"
#include "table/models/StateInTable.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void MultiplayerSimulationStopCommand::Inject(inject::Injector& injector) {
    StateInTable = injector.Get<table::StateInTable>();
    MoveStart = injector.Get<MoveStartSignal>();
    Tweens = injector.Get<engine::TweenManager>();
    Lifetime = injector.TryGet<TableLifetime>();
}

void MultiplayerSimulationStopCommand::Execute() {
    StateInTable->TableState = TableStates::Move;
    // The call copies the shared pointer, so it needs neither this command nor its fields when it
    // fires.
    auto moveStart = MoveStart;
    auto call = Tweens->DelayedCall(kMoveStartDelay, [moveStart] { moveStart->Dispatch(); });
    if (Lifetime) {
        call.SetOwner(Lifetime->Watch());
    }
}

}  // namespace baize::table
