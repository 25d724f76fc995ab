#pragma once

#include <cstdint>

namespace baize::shell {

// The edge a sliding window enters from and leaves by.
enum class Side : std::int32_t {
    LEFT = 0,
    TOP = 1,
    RIGHT = 2,
    BOTTOM = 3,
};

}  // namespace baize::shell
