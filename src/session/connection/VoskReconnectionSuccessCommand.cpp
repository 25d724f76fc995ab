/*
 * Handles a restored connection. It clears the shared notice flag when nothing else is
 * reconnecting and, for the game state, reloads data and moves the state machine off screens that
 * need a table that is gone.
 */
#include "session/connection/VoskReconnectionSuccessCommand.h"

#include "core/models/LogicConnectionStatusModel.h"
#include "core/models/ScratchModel.h"
#include "core/models/TableConnectionModel.h"
#include "core/services/IPlayerService.h"
#include "core/state/AppStateModel.h"
#include "inject/Injector.h"

namespace baize::session {

void VoskReconnectionSuccessCommand::Inject(inject::Injector& injector) {
    VoskAbstractCommand::Inject(injector);
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
    PlayerService = injector.Get<core::IPlayerService>();
    ScratchModel = injector.Get<core::ScratchModel>();
}

void VoskReconnectionSuccessCommand::TryToCloseNotification() {
    // The base has stored this connection's new status by now, so the test reflects it.
    if (!LogicConnectionStatusModel->IsReconnecting()) {
        LogicConnectionStatusModel->ReconnectionNotificationActive = false;
    }
}

void VoskReconnectionSuccessCommand::OnGamestateConnectorAction() {
    using S = core::AppStates;
    using T = core::AppTransitions;
    auto& fsm = AppStateModel->FSM();
    const bool noTable = LogicConnectionStatusModel->TableServiceConnectionStatus ==
                         net::SimpleConnectionStatuses::CONNECTION_STATUS_NONE;

    PlayerService->LoadGamestate();
    TryToCloseNotification();
    if (fsm.CurrentState() == S::MATCHING_PLAYERS) {
        // The checks below read CurrentState again, so they judge the state this transition leads
        // to.
        fsm.ChangeState(T::GO_BACK);
    }
    if (fsm.CurrentState() == S::CONNECTING_TO_TABLE && noTable) {
        // With no table to connect to, the match type picks the way back: Tournament returns to
        // cup matching, Regular to ordinary matching, anything else to the lobby.
        switch (TableConnectionModel->MatchType) {
        case core::MatchTypes::Tournament:
            fsm.ChangeState(T::PROCEED_TO_MATCHING_CUP);
            break;
        case core::MatchTypes::Regular:
            fsm.ChangeState(T::PROCEED_TO_MATCHING);
            break;
        default:
            fsm.ChangeState(T::GO_TO_LOBBY);
            break;
        }
    }
    // With a table status other than none, a running game or its results stay on screen.
    if (noTable &&
        (fsm.CurrentState() == S::PLAYING_GAME || fsm.CurrentState() == S::GAME_RESULTS)) {
        fsm.ChangeState(T::GO_TO_LOBBY);
    }
    ScratchModel->Reset();
}

}  // namespace baize::session
