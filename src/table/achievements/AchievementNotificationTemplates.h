#pragma once

namespace baize::engine {
class TemplateRegistry;
}

namespace baize::table {

// The achievements notice window, its list item and its large picture.
class AchievementNotificationTemplates {
public:
    static constexpr const char* kWindow =
        "Prefabs/Table/AchievementsNotification/AchievementNotification";
    static constexpr const char* kItem =
        "Prefabs/Table/AchievementsNotification/AchievementNotifItem";
    static constexpr const char* kLargeImage =
        "Prefabs/Table/AchievementsNotification/AchievementLargeImage";
    // Backup pictures cover this many achievement ids and levels.
    static constexpr int kBackupIds = 32;
    static constexpr int kBackupLevels = 5;

    static void Register(engine::TemplateRegistry& registry);
};

}  // namespace baize::table
