#pragma once

#include "core/state/AppStateTable.h"
#include "inject/Signal.h"

namespace baize::core {

// Dispatched by AppStateModel after every change of application state. The payload is a copy
// of the machine's arguments, so commands that wait (a sequence) still hold valid values.
class ChangeStateSignal : public inject::Signal<AppStateChangedArgs> {};

}  // namespace baize::core
