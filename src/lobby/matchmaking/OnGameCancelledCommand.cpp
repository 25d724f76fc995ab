/*
 * Handles a match that the server has called off: Execute reports the cancellation first, then
 * makes at most one state transition, chosen from the match type and the state the app is in at
 * that moment.
 */
#include "lobby/matchmaking/OnGameCancelledCommand.h"

#include "core/models/TableConnectionModel.h"
#include "core/signals/AnalyticsSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "lobby/cards/StateMoves.h"

namespace baize::lobby {

using core::AppStates;
using core::AppTransitions;

void OnGameCancelledCommand::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
    // Only this signal is optional and tested for null in Execute; both models are dereferenced
    // directly, so they must be bound.
    MatchingProgressSignal = injector.TryGet<core::MatchingProgressSignal>();
}

void OnGameCancelledCommand::Execute() {
    if (MatchingProgressSignal) {
        MatchingProgressSignal->Dispatch(core::MatchingProgress::Cancelled);
    }
    const AppStates state = AppStateModel->FSM().CurrentState();
    // Tested before the state, so a challenge goes to the lobby even from MATCHING_PLAYERS.
    if (TableConnectionModel->MatchType == core::MatchTypes::Challenge) {
        TakeTransition(*AppStateModel, AppTransitions::GO_TO_LOBBY);
        return;
    }
    if (state == AppStates::MATCHING_PLAYERS) {
        return;  // the matchmaking screen starts the new search
    }
    if (state != AppStates::CONNECTING_TO_TABLE) {
        engine::Log::Info("Game cancelled in ", core::MemberName(state), "; nothing to undo");
        return;
    }
    TakeTransition(*AppStateModel, AppTransitions::PROCEED_TO_MATCHING);
}

}  // namespace baize::lobby
