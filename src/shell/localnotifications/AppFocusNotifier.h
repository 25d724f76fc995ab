#pragma once

#include "common/time/AppFocusNotifier.h"
#include "core/signals/AppFlowSignals.h"

namespace baize::shell {

// On a long-lived object: the application's focus changes, as the two signals the reminder plan
// is bound to.
using AppFocusNotifier =
    common::AppFocusNotifierOf<core::AppInFocusSignal, core::AppOutOfFocusSignal>;

}  // namespace baize::shell
