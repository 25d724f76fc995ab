/*
 * Builds an achievement's text keys and decides whether a progress value completes one of its
 * levels.
 */
#include "core/models/AchievementConfigData.h"

#include "engine/log/Log.h"

namespace baize::core {

namespace {

// Id 7, level 2 and "_TITLE" give "IDS_ACHIEVEMENT_7_2_TITLE".
std::string Key(int id, int level, const char* suffix) {
    return "IDS_ACHIEVEMENT_" + std::to_string(id) + "_" + std::to_string(level) + suffix;
}

}  // namespace

std::string AchievementConfigData::GetTitleIds(int level) const {
    return Key(Id, level, "_TITLE");
}

std::string AchievementConfigData::GetDescriptionIds(int level) const {
    return Key(Id, level, "_DESC");
}

bool AchievementConfigData::IsCompleted(int progress, int level) const {
    // A one-step achievement ignores the level argument altogether.
    if (levels.empty()) {
        return progress > 0;
    }
    if (level < 0 || static_cast<std::size_t>(level) >= levels.size()) {
        engine::Log::Warning("Achievement ", Id, " has no level ", level, " (", levels.size(),
                             " levels)");
        return false;
    }
    // Levels count from 0: with {5, 20}, progress 20 completes level 1 and 19 does not.
    return progress >= levels[static_cast<std::size_t>(level)];
}

}  // namespace baize::core
