/*
 * Turns vocabulary keys and trigger times into notifications for the device facility. The
 * repeating variants go through ScheduleNotification, so the switch check, the text lookup and the
 * icons are applied in one place. Inject must come first, as the other methods use the facility
 * and the vocabulary directly; Initialize then reports a launch notification through the signal.
 */
#include "shell/localnotifications/LocalNotificationService.h"

#include "core/signals/AppFlowSignals.h"
#include "engine/log/Log.h"
#include "engine/prefs/IPreferences.h"
#include "inject/Injector.h"
#include "shell/localization/IVocabularyService.h"
#include "shell/localnotifications/NotificationData.h"

namespace baize::shell {

void LocalNotificationService::Inject(inject::Injector& injector) {
    AppOpenedFromNotificationSignal = injector.Get<core::AppOpenedFromNotificationSignal>();
    VocabularyService = injector.Get<IVocabularyService>();
    Notifications = injector.Get<platform::ILocalNotifications>();
    // Preferences are optional, unlike the other three; without them the switch keeps its default
    // of on.
    Preferences = injector.TryGet<engine::IPreferences>();
    if (Preferences) {
        pushesEnabled_ = Preferences->GetInt(kPushesEnabledKey, 1) != 0;
    }
}

void LocalNotificationService::Initialize() {
    // Read before the flag is set, or the first call would look like a repeated one.
    const bool first = !initialized_;
    initialized_ = true;
    // The facility is initialised on every call; only the launch report below is limited to the
    // first.
    Notifications->Initialize();
    if (!first) {
        return;
    }
    if (auto launch = Notifications->TakeLaunchNotification()) {
        engine::Log::Info("Local notifications: the application was opened from '", launch->id,
                          "'");
        // The title goes into the field named Ids, so listeners receive shown wording there, not a
        // vocabulary key.
        AppOpenedFromNotificationSignal->Dispatch(
            std::make_shared<NotificationData>(launch->id, launch->title));
    }
}

void LocalNotificationService::ScheduleNotification(const std::string& notificationId,
                                                    std::time_t triggerTime,
                                                    const std::string& titleIds,
                                                    const std::string& textIds) {
    // Dropped without an error; the caller is not told that nothing was scheduled.
    if (!pushesEnabled_) {
        return;
    }
    platform::ScheduledNotification notification;
    notification.id = notificationId;
    notification.fire = triggerTime;
    // The lookup happens now, not when the reminder fires, so a later language change does not
    // alter reminders already scheduled.
    notification.title = VocabularyService->GetIDS(titleIds);
    notification.text = VocabularyService->GetIDS(textIds);
    notification.channel = std::string(_DEFAULT_PUSH_PROFILE);
    notification.smallIcon = std::string(kSmallIcon);
    notification.largeIcon = std::string(kLargeIcon);
    notification.color = kColor;
    Notifications->Schedule(notification);
}

void LocalNotificationService::ScheduleNotificationRepeating(const std::string& notificationId,
                                                             std::time_t triggerTime,
                                                             int /*intervalInSeconds*/,
                                                             const std::string& titleIds,
                                                             const std::string& textIds) {
    ScheduleNotification(notificationId, triggerTime, titleIds, textIds);
}

void LocalNotificationService::ScheduleNotificationRepeatingNTimes(
    const std::string& notificationIdBase, std::time_t triggerTime, int intervalInSeconds,
    int times, const std::string& titleIds, const std::string& textIds) {
    // Zero or negative times schedule nothing.
    for (int k = 0; k < times; ++k) {
        ScheduleNotification(notificationIdBase + "_" + std::to_string(k),
                             triggerTime + static_cast<std::time_t>(k) * intervalInSeconds,
                             titleIds, textIds);
    }
}

void LocalNotificationService::SendNotification(const std::string& /*notificationId*/,
                                                const std::string& /*titleIds*/,
                                                const std::string& /*textIds*/) {}

void LocalNotificationService::CancelAllNotifications() {
    // Not tied to the switch, so reminders scheduled before it was turned off can still be
    // removed.
    Notifications->CancelAll();
}

void LocalNotificationService::SetPushesEnabled(bool enabled) {
    pushesEnabled_ = enabled;
    if (Preferences) {
        Preferences->SetInt(kPushesEnabledKey, enabled ? 1 : 0);
        // Saved at once, so the choice does not wait for some later save.
        Preferences->Save();
    }
}

}  // namespace baize::shell
