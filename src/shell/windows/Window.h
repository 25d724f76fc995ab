#pragma once

#include <cstdint>

namespace baize::shell {

// The kind of a window-stack entry.
enum class Window : std::int32_t {
    SHOP = 0,
    PLAYER_PROFILE = 1,
    RESULT_SCREEN = 2,
    FEEDBACK_WINDOW = 3,
    NONE = 4,  // also what an empty stack reports
    MODAL = 5,
    RANKINGS = 6,
    WINNER_SCREEN = 7,
    UPDATE_WINDOW = 8,
    ERROR_WINDOW = 9,
    OTHER = 10,
};

}  // namespace baize::shell
