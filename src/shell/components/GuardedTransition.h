#pragma once

#include "core/state/AppTransitions.h"

namespace baize::core {
class AppStateModel;
}

namespace baize::shell {

// Fires the transition when the current state has it; otherwise a warning naming both and
// nothing changes. Whether it fired.
bool TryChangeState(core::AppStateModel& appState, core::AppTransitions transition);

}  // namespace baize::shell
