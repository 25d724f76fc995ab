#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/models/DailyBonusDay.h"
#include "engine/scene/Lifetime.h"
#include "engine/tween/Tween.h"

namespace baize::inject {
class Injector;
}

namespace baize::core {

class ServerTimeModel;

// The daily bonus: the week's ladder of days as the server last sent it, whether a bonus waits,
// and when the last one was collected. One for the application's life.
class DailyBonusModel {
public:
    static constexpr std::int64_t DefaultBonusIntervalDuration = 24 * 60 * 60;
    // Seconds before asking again when the bonus was overdue at the last re-check as well, so
    // a server that keeps refusing an overdue bonus is not asked every frame.
    static constexpr float RepeatedOverdueCheckDelay = 30.0f;

    DailyBonusModel();

    void Inject(inject::Injector& injector);

    std::shared_ptr<core::ServerTimeModel> ServerTimeModel;

    // The last "get_progressive_bonus" reply had no "error"; cleared by every collect reply.
    bool HasBonusToCollect = false;
    // The last reply carried the week's data.
    bool HasDataToShow = false;
    // Index of today in DailyBonusDays.
    std::int32_t ActiveDay = 0;
    // The server's week number, from 0.
    std::int32_t ActiveWeek = 0;
    // Unix seconds of the last collect by the device clock; the device time at construction.
    std::int64_t LocalLastProgressiveBonusAwardedTimestamp;
    // Unix seconds of the last collect by the server clock.
    std::int64_t LastProgressiveBonusAwardedTimestamp = 0;
    // Seconds between two bonuses.
    std::int64_t BonusIntervalDuration = DefaultBonusIntervalDuration;
    std::vector<std::shared_ptr<rewards::IDailyBonusDay>> DailyBonusDays;
    // A ticket screen is open.
    bool WindowAlreadyShown = false;
    // The pending re-check, if any; owned by the model, so it ends with it.
    std::optional<engine::Tween> ScheduledDailyBonusCheckTween;
    // Re-checks scheduled in a row for a bonus already overdue that the server did not offer.
    int OverdueChecksInARow = 0;

    engine::LifetimeWatch Watch() const { return lifetime_.Watch(); }

    // Today's day; std::out_of_range when ActiveDay is not a day of the week held.
    const std::shared_ptr<rewards::IDailyBonusDay>& TodayReward() const;
    void ResetRewards() { DailyBonusDays.clear(); }
    // Seconds until the next bonus by the server clock; negative when it is overdue.
    std::int64_t CalculateNextDailyBonus() const;

private:
    engine::Lifetime lifetime_;
};

}  // namespace baize::core
