/*
 * Answers which day of the week is today's and how long remains until the next bonus, from fields
 * that other code fills in.
 */
#include "core/models/DailyBonusModel.h"

#include <stdexcept>

#include "core/models/ServerTimeModel.h"
#include "inject/Injector.h"

namespace baize::core {

DailyBonusModel::DailyBonusModel()
    : LocalLastProgressiveBonusAwardedTimestamp(core::ServerTimeModel::LocalTimestamp()) {}

void DailyBonusModel::Inject(inject::Injector& injector) {
    ServerTimeModel = injector.Get<core::ServerTimeModel>();
}

const std::shared_ptr<rewards::IDailyBonusDay>& DailyBonusModel::TodayReward() const {
    // An empty week rejects even the default index 0.
    if (ActiveDay < 0 || static_cast<std::size_t>(ActiveDay) >= DailyBonusDays.size()) {
        throw std::out_of_range("daily bonus: no day " + std::to_string(ActiveDay));
    }
    return DailyBonusDays[static_cast<std::size_t>(ActiveDay)];
}

std::int64_t DailyBonusModel::CalculateNextDailyBonus() const {
    const std::int64_t now = ServerTimeModel ? ServerTimeModel->Timestamp() : 0;
    // Collected at 1000 with the default 86400 interval: at 80000 this gives 7400, at 90000 it
    // gives -2600.
    return LastProgressiveBonusAwardedTimestamp + BonusIntervalDuration - now;
}

}  // namespace baize::core
