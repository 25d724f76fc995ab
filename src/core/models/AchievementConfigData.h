#pragma once

#include <string>
#include <vector>

#include "core/types/GameTypes.h"

namespace baize::core {

// One achievement of the configuration.
class AchievementConfigData {
public:
    int Id = 0;
    // The server's internal name.
    std::string RawName;
    // Games in which it can be earned; empty: none.
    std::vector<GameTypes> gameTypes;
    // Progress needed for each level; empty for a one-step achievement.
    std::vector<int> levels;
    bool showInProfile = false;

    // Text keys "IDS_ACHIEVEMENT_<id>_<level>_TITLE" and "..._DESC".
    std::string GetTitleIds(int level) const;
    std::string GetDescriptionIds(int level) const;
    // With levels: progress reaches the level's threshold (a level the list lacks is not
    // completed). Without levels: any progress above 0.
    bool IsCompleted(int progress, int level) const;
};

}  // namespace baize::core
