/*
 * Asks the state machine before firing, so a transition the current state lacks ends in a warning
 * and false and never reaches ChangeState.
 */
#include "shell/components/GuardedTransition.h"

#include "core/state/AppStateModel.h"
#include "core/state/AppStates.h"
#include "engine/log/Log.h"

namespace baize::shell {

bool TryChangeState(core::AppStateModel& appState, core::AppTransitions transition) {
    auto& fsm = appState.FSM();
    if (!fsm.CanChangeState(transition)) {
        engine::Log::Warning("No ", core::EnumName(transition), " from ",
                             core::EnumName(fsm.CurrentState()));
        return false;
    }
    fsm.ChangeState(transition);
    return true;
}

}  // namespace baize::shell
