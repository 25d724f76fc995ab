#pragma once

#include "common/values/NotifiableValue.h"

namespace baize::table {

// The strength slider.
class StrengthMetterModel {
public:
    // The slider is being dragged.
    common::NotifiableValue<bool> IsUsed{false};
    // A shot may be made now.
    common::NotifiableValue<bool> IsActive{false};
    common::NotifiableValue<bool> IsVisible{false};
};

}  // namespace baize::table
