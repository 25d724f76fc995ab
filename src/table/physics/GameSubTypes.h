#pragma once

namespace baize::table {

// The table size the physics library sets up for a game variant.
enum class GameSubTypes {
    Table7 = 0,
    Table9 = 1,
    Table9Snooker = 3,
};

}  // namespace baize::table
