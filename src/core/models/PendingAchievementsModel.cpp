/*
 * Holds earned achievements in one list per game until they are taken or removed. A list comes
 * into being with the first Add for its game and may later be empty, so a game having a list does
 * not mean something is pending.
 */
#include "core/models/PendingAchievementsModel.h"

namespace baize::core {

void PendingAchievementsModel::Add(GameTypes gameType, const AchievementModel& achievement) {
    // operator[] creates the game's list on first use.
    pendingAchievements[gameType].push_back(achievement);
}

bool PendingAchievementsModel::HasPendingAchievements(GameTypes gameType) const {
    const auto it = pendingAchievements.find(gameType);
    return it != pendingAchievements.end() && !it->second.empty();
}

std::vector<AchievementModel>& PendingAchievementsModel::GetPendingAchievements(
    GameTypes gameType) {
    return pendingAchievements.at(gameType);
}

std::vector<AchievementModel> PendingAchievementsModel::GetPendingAchievements(GameTypes gameType,
                                                                               bool withRemoval) {
    auto& stored = pendingAchievements.at(gameType);
    if (!withRemoval) {
        return stored;
    }
    // Copied before clearing, since stored refers to the list inside the map.
    std::vector<AchievementModel> copy = stored;
    stored.clear();
    return copy;
}

void PendingAchievementsModel::Remove(std::optional<GameTypes> gameType) {
    if (!gameType) {
        pendingAchievements.clear();
        return;
    }
    const auto it = pendingAchievements.find(*gameType);
    if (it != pendingAchievements.end()) {
        // The key stays, so a later at() for this game finds an empty list instead of throwing.
        it->second.clear();
    }
}

}  // namespace baize::core
