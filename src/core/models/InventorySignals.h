#pragma once

#include <cstdint>

#include "inject/Signal.h"

namespace baize::core {

// Raised by PlayerInventoryModel with the new count whenever a counter really changes.
class GamechipsCountChangedSignal : public inject::Signal<std::int64_t> {};
class GoldCountChangedSignal : public inject::Signal<std::int64_t> {};
class ScratchCardsCountChangedSignal : public inject::Signal<std::int64_t> {};
class PowerUpsCountChangedSignal : public inject::Signal<std::int64_t> {};

}  // namespace baize::core
