#pragma once

#include "inject/Signal.h"

namespace baize::core {

// The game-state session has started: the first requests after the connection came up are out.
class StartSessionSignal : public inject::Signal<> {};

}  // namespace baize::core
