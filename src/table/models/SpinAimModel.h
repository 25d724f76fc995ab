#pragma once

#include "common/values/NotifiableValue.h"

namespace baize::table {

// The spin control.
class SpinAimModel {
public:
    common::NotifiableValue<bool> IsVisible{false};
};

}  // namespace baize::table
