/*
 * Builds the whole reminder plan from one reading of the clock. Execute clears the old plan and
 * works out the bonus time; the bonus reminders, the second tier and the reactivators are placed
 * on days counted from it, while the first tier and the tutorial reminder count from now. The
 * static helpers choose times and take their random source as an argument, and ScheduleWithTexts
 * picks the wording and hands each drawn reminder to the service. Times of day are seconds after
 * local midnight, and Inject must run before Execute.
 */
#include "shell/localnotifications/SetupLocalNotificationsCommand.h"

#include <chrono>
#include <string>

#include "common/time/IClock.h"
#include "common/time/LocalCalendar.h"
#include "core/models/AppTutorialModel.h"
#include "core/models/DailyBonusModel.h"
#include "core/models/FeatureType.h"
#include "core/models/FeaturesAvailabilityModel.h"
#include "inject/Injector.h"
#include "shell/localnotifications/ILocalNotificationService.h"
#include "shell/localnotifications/NotificationRandom.h"

namespace baize::shell {

using common::LocalCalendar;

void SetupLocalNotificationsCommand::Inject(inject::Injector& injector) {
    LocalNotificationService = injector.Get<ILocalNotificationService>();
    DailyBonusModel = injector.Get<core::DailyBonusModel>();
    FeaturesAvailabilityModel = injector.Get<core::FeaturesAvailabilityModel>();
    AppTutorialModel = injector.Get<core::AppTutorialModel>();
    Clock = injector.Get<common::IClock>();
    Random = injector.Get<INotificationRandom>();
}

// Both limits count as decent: 22:00 exactly stays, 23:30 moves to 10:00 the next day, and 09:15
// moves to 10:00 the same day.
std::time_t SetupLocalNotificationsCommand::MakeAllowancesForDecentHours(std::time_t time) {
    const int timeOfDay = LocalCalendar::TimeOfDay(time);
    if (timeOfDay < LOWER_DECENT_HOURS_THRESHOLD) {
        return LocalCalendar::AtTimeOfDay(time, LOWER_DECENT_HOURS_THRESHOLD);
    }
    if (timeOfDay > UPPER_DECENT_HOURS_THRESHOLD) {
        return LocalCalendar::AtTimeOfDay(LocalCalendar::AddDays(time, 1),
                                          LOWER_DECENT_HOURS_THRESHOLD);
    }
    return time;
}

std::time_t SetupLocalNotificationsCommand::GetNextProgressiveBonusNotificationTime(
    std::time_t now, std::int64_t lastAwardedTimestamp, std::int64_t bonusInterval) {
    // A timestamp of 0 means no award is recorded, so the interval is counted from now.
    const std::time_t last =
        lastAwardedTimestamp == 0 ? now : static_cast<std::time_t>(lastAwardedTimestamp);
    std::time_t due = last + static_cast<std::time_t>(bonusInterval);
    // Also covers a bonus that is already due. Closing at 14:00 with the bonus due at 14:20 gives
    // 15:00; closing at 21:30 with it overdue gives 22:30, which then moves to 10:00 the next day.
    if (due < now + SILENT_TIME_FROM_CLOSING_APP) {
        due = now + SILENT_TIME_FROM_CLOSING_APP;
    }
    return MakeAllowancesForDecentHours(due);
}

// Joins the free time before and after the padded bonus time into one range, draws once, and maps
// the draw back to a time of day. Only the time of day of progressive matters, not its date.
std::time_t SetupLocalNotificationsCommand::GetRandomReminderTimeNotCollidingWithProgressiveOnDay(
    std::time_t day, std::time_t progressive, INotificationRandom& random) {
    const int progressiveTime = LocalCalendar::TimeOfDay(progressive);
    const int beforeEnd = progressiveTime - PROGRESSIVE_BONUS_TIME_PADDING;
    const int afterStart = progressiveTime + PROGRESSIVE_BONUS_TIME_PADDING;
    // Each side falls to 0 when the padding reaches past the decent hours. For a bonus at 13:00,
    // before is 1 hour (10:00 to 11:00) and after is 7 hours (15:00 to 22:00).
    const int before =
        beforeEnd > LOWER_DECENT_HOURS_THRESHOLD ? beforeEnd - LOWER_DECENT_HOURS_THRESHOLD : 0;
    const int after =
        UPPER_DECENT_HOURS_THRESHOLD > afterStart ? UPPER_DECENT_HOURS_THRESHOLD - afterStart : 0;
    const int total = before + after;
    // A bonus time within decent hours leaves at least 8 hours in total, so the range is not
    // empty.
    const int r = random.Range(0, total);
    // With that 13:00 bonus, total is 28800: r = 1800 gives 10:30, while r = 3600 skips the gap
    // and gives 22:00 minus 7 hours, 15:00. A draw spreads evenly over both sides.
    const int timeOfDay =
        r < before ? LOWER_DECENT_HOURS_THRESHOLD + r : UPPER_DECENT_HOURS_THRESHOLD - (total - r);
    return LocalCalendar::AtTimeOfDay(day, timeOfDay);
}

std::time_t SetupLocalNotificationsCommand::GetRandomHourBetween(std::time_t day, int from, int to,
                                                                 INotificationRandom& random) {
    // The draw is in seconds, so the result need not fall on a full hour.
    return LocalCalendar::AtTimeOfDay(day, random.Range(from, to));
}

void SetupLocalNotificationsCommand::ScheduleWithTexts(const std::string& id, std::time_t at,
                                                       const std::string& titlePrefix,
                                                       const std::string& textPrefix,
                                                       int textsCount) {
    // One number serves both keys, which keeps a title with its own text: 3 gives
    // "IDS_REMINDER_NOTIFICATION_0_TITLE_3" and "IDS_REMINDER_NOTIFICATION_0_3".
    const std::string n = std::to_string(Random->Range(1, textsCount - 1));
    LocalNotificationService->ScheduleNotification(id, at, "IDS_" + titlePrefix + n,
                                                   "IDS_" + textPrefix + n);
}

void SetupLocalNotificationsCommand::Execute() {
    LocalCalendar::Refresh();
    const std::time_t now = std::chrono::system_clock::to_time_t(Clock->Now());

    // Needed because the new plan may lack a reminder the old one had, such as "tutorial_reminder"
    // once the tutorial is finished.
    LocalNotificationService->CancelAllNotifications();
    nextProgressiveBonusNotificationTime = GetNextProgressiveBonusNotificationTime(
        now, DailyBonusModel->LocalLastProgressiveBonusAwardedTimestamp,
        DailyBonusModel->BonusIntervalDuration);
    // Computed even when the bonus feature is unavailable, since the reminders below are still
    // placed by it.
    const std::time_t p = nextProgressiveBonusNotificationTime;

    if (FeaturesAvailabilityModel->IsFeatureAvailable(core::FeatureType::PROGRESSIVE_BONUS)) {
        for (int d = 0; d < PROGRESSIVE_BONUS_NOTIFICATION_COUNT; ++d) {
            ScheduleWithTexts("progressive_bonus_" + std::to_string(d),
                              LocalCalendar::AddDays(p, d), "PROGRESSIVE_BONUS_NOTIFICATION_TITLE_",
                              "PROGRESSIVE_BONUS_NOTIFICATION_",
                              PROGRESSIVE_BONUS_NOTIFICATION_TEXTS_COUNT);
        }
    }

    // These two days are counted from now, not from the bonus, and p only supplies the time of day
    // to avoid.
    for (int k = 1; k <= 2; ++k) {
        const std::time_t at = GetRandomReminderTimeNotCollidingWithProgressiveOnDay(
            LocalCalendar::AddDays(now, k), p, *Random);
        ScheduleWithTexts("reminder_0_" + std::to_string(k) + "_0", at,
                          "REMINDER_NOTIFICATION_0_TITLE_", "REMINDER_NOTIFICATION_0_",
                          TIER_ONE_REMINDERS_NOTIFICATION_TEXTS_COUNT);
    }

    // Starts the day after the last bonus reminder: with p on a Monday, the bonus takes Monday to
    // Wednesday and this tier Thursday to Saturday. Each day gets two reminders, one from 10:00 to
    // 14:30 and one from 17:30 to 22:00, so they are at least three hours apart.
    for (int i = 0; i < TIER_TWO_REMINDERS_DAYS_COUNT; ++i) {
        const std::time_t day = LocalCalendar::AddDays(p, 3 + i);
        const std::string base = "reminder_1_" + std::to_string(i);
        ScheduleWithTexts(
            base + "_0",
            GetRandomHourBetween(day, LOWER_DECENT_HOURS_THRESHOLD,
                                 LOWER_DECENT_HOURS_THRESHOLD + TIER_TWO_REMINDERS_OFFSET, *Random),
            "REMINDER_NOTIFICATION_1_TITLE_", "REMINDER_NOTIFICATION_1_",
            TIER_TWO_REMINDERS_NOTIFICATION_TEXTS_COUNT);
        ScheduleWithTexts(
            base + "_1",
            GetRandomHourBetween(day, UPPER_DECENT_HOURS_THRESHOLD - TIER_TWO_REMINDERS_OFFSET,
                                 UPPER_DECENT_HOURS_THRESHOLD, *Random),
            "REMINDER_NOTIFICATION_1_TITLE_", "REMINDER_NOTIFICATION_1_",
            TIER_TWO_REMINDERS_NOTIFICATION_TEXTS_COUNT);
    }

    // The day after the second tier ends, Sunday in that example. Both reactivators have fixed
    // hours and fixed texts, so no random draw is made.
    const std::time_t reactivationDay = LocalCalendar::AddDays(p, 6);
    LocalNotificationService->ScheduleNotificationRepeating(
        "reactivator_0", LocalCalendar::AtTimeOfDay(reactivationDay, 12 * kHour),
        kReactivatorInterval, "IDS_REACTIVATOR_NOTIFICATION_TITLE_1",
        "IDS_REACTIVATOR_NOTIFICATION_1");
    LocalNotificationService->ScheduleNotificationRepeating(
        "reactivator_1", LocalCalendar::AtTimeOfDay(reactivationDay, 16 * kHour),
        kReactivatorInterval, "IDS_REACTIVATOR_NOTIFICATION_TITLE_2",
        "IDS_REACTIVATOR_NOTIFICATION_2");

    // Moved to decent hours but not kept clear of the others: closing at 21:00 gives 23:00, which
    // becomes 10:00 the next day.
    if (!AppTutorialModel->TutorialFinished()) {
        LocalNotificationService->ScheduleNotification(
            "tutorial_reminder", MakeAllowancesForDecentHours(now + TIME_TO_TUTORIAL_REMINDER),
            "IDS_NOTIFICATION_TUTORIAL_REMINDER_TITLE", "IDS_NOTIFICATION_TUTORIAL_REMINDER");
    }
}

}  // namespace baize::shell
