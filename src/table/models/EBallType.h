#pragma once

namespace baize::table {

// A player's ball group, as the server's verdict names it.
enum class EBallType {
    BALL_TYPE_WHITE = 0,  // no group yet
    BALL_TYPE_FULL = 1,   // solids; UK 8-ball: red
    BALL_TYPE_BLACK = 2,
    BALL_TYPE_HALF = 3,  // stripes; UK 8-ball: yellow
    BALL_TYPE_UNKNOWN = 4,
    BALL_TYPE_SNOOKER = 5,
};

}  // namespace baize::table
