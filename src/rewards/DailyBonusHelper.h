#pragma once

#include <string_view>

#include "core/models/DailyBonusTypes.h"

namespace baize::rewards {

// The daily bonus's wire strings. A string that matches none reads as the value the server
// leaves implicit: NORMAL days, RANDOM groups, SCRATCHES items.
class DailyBonusHelper {
public:
    static DailyBonusDayType GetDayType(std::string_view wire);
    static DailyBonusRewardTypes GetRewardType(std::string_view wire);
    static DailyBonusRewardItemType GetRewardItemType(std::string_view wire);
};

}  // namespace baize::rewards
