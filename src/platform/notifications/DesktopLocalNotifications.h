#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/notifications/ILocalNotifications.h"

namespace baize::platform {

// Local notifications on the desktop: the scheduled plan is kept in "notifications.json" of a
// folder (the user data folder in the client), an object whose "scheduled" array holds one entry
// per reminder: {"id", "fire" (local "YYYY-MM-DDTHH:MM:SS"), "title", "text", "channel",
// "small_icon", "large_icon", "color" {"r","g","b","a"}}. Each change replaces the file whole
// (a temporary file renamed over it), so a failed write leaves the previous plan intact.
// Nothing on this desktop shows the reminders; the plan is there for whoever reads it.
//
// A launch from a notification is given by its id (the command line's --notification); its title
// is read from the stored plan when this object is created, before the first frame can clear it.
class DesktopLocalNotifications final : public ILocalNotifications {
public:
    static constexpr std::string_view kFileName = "notifications.json";

    // A plan that cannot be read or parsed counts as empty (one warning); an id that the plan
    // does not hold is warned about and launches nothing.
    explicit DesktopLocalNotifications(std::filesystem::path folder,
                                       std::optional<std::string> launchId = std::nullopt);

    void Initialize() override;
    void Schedule(const ScheduledNotification& notification) override;
    void CancelAll() override;
    std::optional<LaunchNotification> TakeLaunchNotification() override;

    bool IsInitialized() const { return initialized_; }
    const std::vector<ScheduledNotification>& Plan() const { return plan_; }
    std::filesystem::path File() const { return folder_ / kFileName; }

    // The plan file's text for `plan`, and back; Parse gives none for a text that is not a plan.
    static std::string Print(const std::vector<ScheduledNotification>& plan);
    static std::optional<std::vector<ScheduledNotification>> Parse(std::string_view text);

private:
    void Load();
    bool Write();

    std::filesystem::path folder_;
    std::vector<ScheduledNotification> plan_;
    std::optional<LaunchNotification> launch_;
    bool initialized_ = false;
};

}  // namespace baize::platform
