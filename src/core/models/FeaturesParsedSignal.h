#pragma once

#include "inject/Signal.h"

namespace baize::core {

// The feature switches were read (from the configuration or the player's overrides).
class FeaturesParsedSignal : public inject::Signal<> {};

}  // namespace baize::core
