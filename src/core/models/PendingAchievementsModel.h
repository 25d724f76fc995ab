#pragma once

#include <map>
#include <optional>
#include <vector>

#include "core/models/AchievementModel.h"
#include "core/types/GameTypes.h"

namespace baize::core {

// Achievements earned during play and not yet shown, per game family.
class PendingAchievementsModel {
public:
    std::map<GameTypes, std::vector<AchievementModel>> pendingAchievements;
    // The pending achievements have been offered since the last ones arrived.
    bool AchievementsChecked = false;

    void Add(GameTypes gameType, const AchievementModel& achievement);
    bool HasPendingAchievements(GameTypes gameType) const;
    // Without removal: the stored list itself. With removal: a copy, and the stored list is
    // emptied. std::out_of_range when the game has no list (callers check
    // HasPendingAchievements first).
    std::vector<AchievementModel>& GetPendingAchievements(GameTypes gameType);
    std::vector<AchievementModel> GetPendingAchievements(GameTypes gameType, bool withRemoval);
    // With a game: empties its list (a game without one is left alone). Without: drops all.
    void Remove(std::optional<GameTypes> gameType = std::nullopt);
};

}  // namespace baize::core
