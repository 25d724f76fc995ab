#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace baize::platform {

struct NotificationColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
    bool operator==(const NotificationColor&) const = default;
};

// One reminder as the device shows it: texts already translated.
struct ScheduledNotification {
    // Also the notification's intent data, handed back when it launches the application.
    std::string id;
    // The instant it fires; the device shows it at that local wall-clock time.
    std::time_t fire = 0;
    std::string title;
    std::string text;
    std::string channel;
    std::string smallIcon;
    std::string largeIcon;
    NotificationColor color;
    bool operator==(const ScheduledNotification&) const = default;
};

// The notification that started this run of the application.
struct LaunchNotification {
    std::string id;
    std::string title;
    bool operator==(const LaunchNotification&) const = default;
};

// The device's local-notification facility: reminders the device shows at their time while the
// application is in the background.
class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;

    virtual void Initialize() = 0;
    // Adds one reminder; one with the same id replaces it.
    virtual void Schedule(const ScheduledNotification& notification) = 0;
    // Removes every scheduled and every shown reminder of the application.
    virtual void CancelAll() = 0;
    // The notification the application was launched from, handed out once: later calls give
    // none.
    virtual std::optional<LaunchNotification> TakeLaunchNotification() = 0;
};

}  // namespace baize::platform
