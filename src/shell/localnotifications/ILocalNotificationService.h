/*
 * Separates the code that plans reminders from the device facility that shows them. Callers pass
 * vocabulary keys for title and text, not finished wording, and identifiers they choose
 * themselves. The focus commands use it in pairs: one fills the plan, the other clears it.
 */
#pragma once

#include <ctime>
#include <string>

namespace baize::shell {

// The application's reminders on the device. Trigger times are instants; the device shows each
// at its local wall-clock time.
class ILocalNotificationService {
public:
    virtual ~ILocalNotificationService() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void ScheduleNotification(const std::string& notificationId, std::time_t triggerTime,
                                      const std::string& titleIds, const std::string& textIds) = 0;
    virtual void ScheduleNotificationRepeating(const std::string& notificationId,
                                               std::time_t triggerTime, int intervalInSeconds,
                                               const std::string& titleIds,
                                               const std::string& textIds) = 0;
    // With base "x", interval 60 and 3 times, the reminders are x_0, x_1 and x_2, at the trigger
    // time, 60 and 120 seconds after it.
    virtual void ScheduleNotificationRepeatingNTimes(const std::string& notificationIdBase,
                                                     std::time_t triggerTime, int intervalInSeconds,
                                                     int times, const std::string& titleIds,
                                                     const std::string& textIds) = 0;
    virtual void SendNotification(const std::string& notificationId, const std::string& titleIds,
                                  const std::string& textIds) = 0;
    virtual void CancelAllNotifications() = 0;
    // The player's notification switch.
    virtual bool PushesEnabled() const = 0;
    // LocalNotificationService leaves reminders already scheduled in place when this turns off.
    virtual void SetPushesEnabled(bool enabled) = 0;
};

}  // namespace baize::shell
