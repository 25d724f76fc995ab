#pragma once

#include <vector>

#include "core/models/AchievementConfigData.h"
#include "core/types/GameTypes.h"

namespace baize::core {

// The achievements of the configuration; an achievement's id is its position in the list.
class AchievementsConfigModel {
public:
    std::vector<AchievementConfigData> achievements;
    // Ids in the order in which the profile lists them.
    std::vector<int> achievementsIndexes;

    // False for an id the list does not hold.
    bool AchievementIsActiveForGame(int achievementId, GameTypes gameType) const;
};

}  // namespace baize::core
