#pragma once

#include "core/state/AppStateTable.h"
#include "core/state/AppTransitions.h"

namespace baize::core {

class AppStateModel;

// Moves of the state machine that the table's way back and the rejoin share.
class AppStateFlow {
public:
    // GO_BACK where the current state has it, else GO_TO_LOBBY; false (logged) when neither.
    static bool GoBackOrToLobby(AppFSM& fsm);
    // The transition now when the current state has it; otherwise at the first later state that
    // has it (the change is made inside that state's change, as a nested one).
    static void ChangeStateWhenPossible(AppFSM& fsm, AppTransitions transition);
};

}  // namespace baize::core
