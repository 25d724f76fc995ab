#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

#include "inject/Command.h"

namespace baize::common {
class IClock;
}
namespace baize::core {
class AppTutorialModel;
class DailyBonusModel;
class FeaturesAvailabilityModel;
}  // namespace baize::core
namespace baize::inject {
class Injector;
}

namespace baize::shell {

class ILocalNotificationService;
class INotificationRandom;

// Replaces the scheduled reminders with a fresh plan when the application loses focus: the daily
// bonus when it is ready (three days running), reminders on the next days at random decent
// hours clear of the bonus one, two reactivators after six days and, for a player who has not
// finished the tutorial, a tutorial reminder. All times are local; decent hours are 10:00 to
// 22:00.
class SetupLocalNotificationsCommand : public inject::Command {
public:
    static constexpr int kHour = 3600;
    static constexpr int PROGRESSIVE_BONUS_TIME_PADDING = 2 * kHour;
    static constexpr int LOWER_DECENT_HOURS_THRESHOLD = 10 * kHour;
    static constexpr int UPPER_DECENT_HOURS_THRESHOLD = 22 * kHour;
    static constexpr int SILENT_TIME_FROM_CLOSING_APP = 1 * kHour;
    static constexpr int TIER_TWO_REMINDERS_OFFSET = 4 * kHour + kHour / 2;
    static constexpr int TIME_TO_TUTORIAL_REMINDER = 2 * kHour;
    static constexpr int PROGRESSIVE_BONUS_NOTIFICATION_COUNT = 3;
    static constexpr int TIER_TWO_REMINDERS_DAYS_COUNT = 3;
    static constexpr int PROGRESSIVE_BONUS_NOTIFICATION_TEXTS_COUNT = 6;
    static constexpr int TIER_ONE_REMINDERS_NOTIFICATION_TEXTS_COUNT = 6;
    static constexpr int TIER_TWO_REMINDERS_NOTIFICATION_TEXTS_COUNT = 7;
    static constexpr int kReactivatorInterval = 24 * kHour;

    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<ILocalNotificationService> LocalNotificationService;
    std::shared_ptr<core::DailyBonusModel> DailyBonusModel;
    std::shared_ptr<core::FeaturesAvailabilityModel> FeaturesAvailabilityModel;
    std::shared_ptr<core::AppTutorialModel> AppTutorialModel;
    std::shared_ptr<common::IClock> Clock;
    std::shared_ptr<INotificationRandom> Random;

    // Before 10:00: 10:00 that day; after 22:00: 10:00 the next day; else unchanged.
    static std::time_t MakeAllowancesForDecentHours(std::time_t time);
    // When the next daily bonus is ready, at least an hour from now, in decent hours.
    static std::time_t GetNextProgressiveBonusNotificationTime(std::time_t now,
                                                               std::int64_t lastAwardedTimestamp,
                                                               std::int64_t bonusInterval);
    // A time on `day` in decent hours, at least two hours from the bonus reminder's time of day.
    static std::time_t GetRandomReminderTimeNotCollidingWithProgressiveOnDay(
        std::time_t day, std::time_t progressive, INotificationRandom& random);
    // A time on `day` between two times of day (seconds after midnight), the upper excluded.
    static std::time_t GetRandomHourBetween(std::time_t day, int from, int to,
                                            INotificationRandom& random);

private:
    // Draws the text number n (1 to textsCount - 2) and schedules "IDS_" + prefix + n keys.
    void ScheduleWithTexts(const std::string& id, std::time_t at, const std::string& titlePrefix,
                           const std::string& textPrefix, int textsCount);

    std::time_t nextProgressiveBonusNotificationTime = 0;
};

}  // namespace baize::shell
