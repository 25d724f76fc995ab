#pragma once

#include <vector>

#include "core/models/AchievementModel.h"

namespace baize::core {

// The player's figures and progress in one game family.
struct GameStatisticsModel {
    int Xp = 0;
    int Level = 0;
    // The game is not yet open to the player.
    bool Locked = false;
    // Table configuration ids open to the player.
    std::vector<int> TablesAvailable;
    std::vector<AchievementModel> UserAchievements;
    int GamesWon = 0;
    int GamesPlayed = 0;
    int TournamentsWon = 0;
    int TournamentsPlayed = 0;
    int DailyWonCoins = 0;
};

}  // namespace baize::core
