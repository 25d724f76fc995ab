#pragma once

namespace baize::table {

// The group of a decision the player sends to the server.
enum class GameLogicAnswers {
    SelectHole = 0,
    SelectBall = 1,
    SelectRestart = 2,
    Pushout = 3,
};

}  // namespace baize::table
