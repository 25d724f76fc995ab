#pragma once

#include <vector>

#include "core/models/AchievementModel.h"

namespace baize::core {

// One game of a player's public profile.
class PlayerProfileGameStatisticsModel {
public:
    int DailyWinnings = 0;
    int GamesWon = 0;
    int GamesPlayed = 0;
    int CupsWon = 0;
    int CupsPlayed = 0;
    int Level = 0;
    int Xp = 0;
    std::vector<AchievementModel> UserAchievements;
    std::vector<AchievementModel> PendingAchievements;

    // Progress of the first achievement with that id; 0 when there is none.
    int GetAchievementProgress(int achievementId) const;
};

}  // namespace baize::core
