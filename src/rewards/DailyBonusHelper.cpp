/*
 * Maps wire strings to enum values by exact, case-sensitive comparison. No input is reported as an
 * error, so a misspelt or new string quietly takes the fallback.
 */
#include "rewards/DailyBonusHelper.h"

namespace baize::rewards {

DailyBonusDayType DailyBonusHelper::GetDayType(std::string_view wire) {
    if (wire == "special") {
        return DailyBonusDayType::SPECIAL;
    }
    if (wire == "mega") {
        return DailyBonusDayType::MEGA;
    }
    return DailyBonusDayType::NORMAL;
}

// "Guaranteed" with a capital letter would read as RANDOM.
DailyBonusRewardTypes DailyBonusHelper::GetRewardType(std::string_view wire) {
    return wire == "guaranteed" ? DailyBonusRewardTypes::GUARANTEED : DailyBonusRewardTypes::RANDOM;
}

DailyBonusRewardItemType DailyBonusHelper::GetRewardItemType(std::string_view wire) {
    return wire == "coins" ? DailyBonusRewardItemType::COINS : DailyBonusRewardItemType::SCRATCHES;
}

}  // namespace baize::rewards
