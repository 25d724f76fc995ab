#pragma once

namespace baize::table {

// The mode of a table scene, stored in its template.
enum class TypeOfGame {
    SINGLEPLAYER = 0,  // practice table
    MULTIPLAYER = 1,   // online table, also cup and friend games
    TUTORIAL = 2,
};

}  // namespace baize::table
