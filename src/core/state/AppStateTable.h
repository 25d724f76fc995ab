#pragma once

#include "core/state/AppStates.h"
#include "core/state/AppTransitions.h"
#include "core/state/FSM.h"

namespace baize::core {

using AppFSM = FSM<AppStates, AppTransitions>;
using AppStateChangedArgs = FSMStateChangedArgs<AppStates, AppTransitions>;

// Declares the application's fixed transition table on `fsm`: thirteen source states,
// 57 transitions. States without a row (the loading states, FATAL_ERROR ...) are never left.
void DeclareAppTransitions(AppFSM& fsm);

}  // namespace baize::core
