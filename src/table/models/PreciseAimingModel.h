#pragma once

#include "common/values/NotifiableValue.h"

namespace baize::table {

// Fine aiming of the cue.
class PreciseAimingModel {
public:
    common::NotifiableValue<bool> IsBeingAimed{false};
    // The drag turns the cue at half rate.
    common::NotifiableValue<bool> PreciseAimingEnabled{false};
    common::NotifiableValue<bool> IsVisible{false};
};

}  // namespace baize::table
