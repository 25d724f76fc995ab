#pragma once

#include <cstdint>

#include "core/models/DailyBonusTypes.h"

namespace baize::rewards {

// One reward of a daily-bonus day, or one collected reward. Coins are in server units.
class IDailyBonusReward {
public:
    virtual ~IDailyBonusReward() = default;
    virtual std::int32_t Quantity() const = 0;
    virtual DailyBonusRewardItemType Item() const = 0;
};

class DailyBonusReward final : public IDailyBonusReward {
public:
    DailyBonusReward(std::int32_t quantity, DailyBonusRewardItemType item)
        : quantity_(quantity), item_(item) {}

    std::int32_t Quantity() const override { return quantity_; }
    DailyBonusRewardItemType Item() const override { return item_; }

private:
    std::int32_t quantity_;
    DailyBonusRewardItemType item_;
};

}  // namespace baize::rewards
