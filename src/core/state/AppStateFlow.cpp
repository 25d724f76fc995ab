/*
 * Makes state changes that depend on what the current state allows, asking CanChangeState first
 * because ChangeState throws on an undefined transition.
 */
#include "core/state/AppStateFlow.h"

#include <memory>

#include "engine/log/Log.h"

namespace baize::core {

bool AppStateFlow::GoBackOrToLobby(AppFSM& fsm) {
    // Order matters: GAME_RESULTS has both and goes back to GAME_MODE_SELECT. GAME_SELECT has
    // neither, so the call returns false.
    for (AppTransitions transition : {AppTransitions::GO_BACK, AppTransitions::GO_TO_LOBBY}) {
        if (fsm.CanChangeState(transition)) {
            fsm.ChangeState(transition);
            return true;
        }
    }
    engine::Log::Error("No way back from the state ", EnumName(fsm.CurrentState()));
    return false;
}

void AppStateFlow::ChangeStateWhenPossible(AppFSM& fsm, AppTransitions transition) {
    if (fsm.CanChangeState(transition)) {
        fsm.ChangeState(transition);
        return;
    }
    engine::Log::Info("The state ", EnumName(fsm.CurrentState()), " has no ", EnumName(transition),
                      ": it waits for a state that has");
    // The listener owns its own connection and drops it once it has fired.
    auto connection = std::make_shared<engine::Connection>();
    *connection = fsm.StateChanged.Subscribe(
        [connection, transition](AppFSM& machine, const AppStateChangedArgs&) {
            if (!connection->Connected() || !machine.CanChangeState(transition)) {
                return;
            }
            // Disconnected before the change, because ChangeState raises StateChanged again within
            // this call and the listener must fire only once.
            connection->Disconnect();
            machine.ChangeState(transition);
        });
}

}  // namespace baize::core
