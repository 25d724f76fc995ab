#pragma once

#include <string>

#include "common/values/NotifiableValue.h"

namespace baize::table {

// One player's figures of a finished game.
class PlayerGameResultsModel {
public:
    bool IsWinner = false;
    int BallsPocketed = 0;
    int LongestRun = 0;
    int Points = 0;
    int MaxBreak = 0;
    int Fouls = 0;
    bool PlayerConceded = false;
    common::NotifiableValue<int> XPGained{0};
    // Nothing sets it.
    bool PlayerDisconnect = false;

    // For the log.
    std::string ToString() const;
};

}  // namespace baize::table
