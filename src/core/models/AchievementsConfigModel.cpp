#include "core/models/AchievementsConfigModel.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace baize::core {

bool AchievementsConfigModel::AchievementIsActiveForGame(int achievementId,
                                                         GameTypes gameType) const {
    // The id comes from the server: one the configuration lacks is not active anywhere.
    if (achievementId < 0 || static_cast<std::size_t>(achievementId) >= achievements.size()) {
        engine::Log::Warning("Unknown achievement id ", achievementId, " (", achievements.size(),
                             " configured)");
        return false;
    }
    const auto& games = achievements[static_cast<std::size_t>(achievementId)].gameTypes;
    return std::find(games.begin(), games.end(), gameType) != games.end();
}

}  // namespace baize::core
