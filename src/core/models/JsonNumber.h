#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace baize::core {

// Numbers from game messages become integers by truncation toward zero. A value outside the
// target range (or NaN) would be undefined behaviour in a plain cast, so it saturates instead.
template <class Int>
Int TruncateNumber(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    const double truncated = std::trunc(value);
    if (truncated <= static_cast<double>(std::numeric_limits<Int>::min())) {
        return std::numeric_limits<Int>::min();
    }
    if (truncated >= static_cast<double>(std::numeric_limits<Int>::max())) {
        return std::numeric_limits<Int>::max();
    }
    return static_cast<Int>(truncated);
}

}  // namespace baize::core
