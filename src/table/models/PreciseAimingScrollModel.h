#pragma once

#include "common/values/NotifiableValue.h"

namespace baize::table {

// The fine-aim scroll wheel.
class PreciseAimingScrollModel {
public:
    common::NotifiableValue<bool> IsActive{true};
};

}  // namespace baize::table
