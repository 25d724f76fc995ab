#pragma once

#include <cstdint>

namespace baize::shell {

// The side a screen slides in from.
enum class AnimaionStartDirection : std::int32_t {
    LEFT = 0,
    RIGHT = 1,
};

}  // namespace baize::shell
