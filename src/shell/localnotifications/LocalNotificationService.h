#pragma once

#include <memory>
#include <string_view>

#include "platform/notifications/ILocalNotifications.h"
#include "shell/localnotifications/ILocalNotificationService.h"

namespace baize::core {
class AppOpenedFromNotificationSignal;
}
namespace baize::engine {
class IPreferences;
}
namespace baize::inject {
class Injector;
}

namespace baize::shell {

class IVocabularyService;

// The reminders through the device's notification facility, with the texts looked up in the
// current language. The notification switch is kept in the preferences (on until the player
// turns it off); while it is off nothing is scheduled, though cancelling still works.
class LocalNotificationService final : public ILocalNotificationService {
public:
    static constexpr std::string_view _DEFAULT_PUSH_PROFILE = "default_push_snooker";
    static constexpr std::string_view kSmallIcon = "push_snooker";
    static constexpr std::string_view kLargeIcon = "push_snooker_big";
    static constexpr platform::NotificationColor kColor{0.0f, 0.5f, 0.0f, 1.0f};
    static constexpr const char* kPushesEnabledKey = "PushesEnabled";

    void Inject(inject::Injector& injector);

    std::shared_ptr<core::AppOpenedFromNotificationSignal> AppOpenedFromNotificationSignal;
    std::shared_ptr<IVocabularyService> VocabularyService;
    std::shared_ptr<platform::ILocalNotifications> Notifications;
    // Where the switch is kept; absent, it lasts for the run only.
    std::shared_ptr<engine::IPreferences> Preferences;

    bool IsInitialized() const override { return initialized_; }
    // Initialises the facility; at the first call of a run, reports the notification the
    // application was launched from, if any.
    void Initialize() override;
    void ScheduleNotification(const std::string& notificationId, std::time_t triggerTime,
                              const std::string& titleIds, const std::string& textIds) override;
    // Schedules once: the interval is not used.
    void ScheduleNotificationRepeating(const std::string& notificationId, std::time_t triggerTime,
                                       int intervalInSeconds, const std::string& titleIds,
                                       const std::string& textIds) override;
    // notificationIdBase + "_" + k at triggerTime + k * intervalInSeconds, k from 0.
    void ScheduleNotificationRepeatingNTimes(const std::string& notificationIdBase,
                                             std::time_t triggerTime, int intervalInSeconds,
                                             int times, const std::string& titleIds,
                                             const std::string& textIds) override;
    // Does nothing.
    void SendNotification(const std::string& notificationId, const std::string& titleIds,
                          const std::string& textIds) override;
    void CancelAllNotifications() override;
    bool PushesEnabled() const override { return pushesEnabled_; }
    void SetPushesEnabled(bool enabled) override;

private:
    bool initialized_ = false;
    bool pushesEnabled_ = true;
};

}  // namespace baize::shell
