/*
 * Looks up achievement progress among the user's achievements; pending ones are not searched, so
 * an id found only there gives 0.
 */
#include "core/models/PlayerProfileGameStatisticsModel.h"

namespace baize::core {

int PlayerProfileGameStatisticsModel::GetAchievementProgress(int achievementId) const {
    for (const auto& achievement : UserAchievements) {
        if (achievement.Id == achievementId) {
            return achievement.Progress;
        }
    }
    return 0;
}

}  // namespace baize::core
