/*
 * Pairs a day's kind, fixed at construction, with a map of rewards that starts empty. Code that
 * builds the week fills the map through the non-const Rewards(), which hands out the stored map
 * itself, while readers holding a const day get the same map read-only. Rewards are shared
 * pointers, so a copied list still refers to the same reward objects.
 */
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/models/DailyBonusReward.h"
#include "core/models/DailyBonusTypes.h"

namespace baize::rewards {

using DailyBonusRewards =
    std::map<DailyBonusRewardTypes, std::vector<std::shared_ptr<IDailyBonusReward>>>;

// One day of the daily-bonus week: its kind and its rewards by group.
class IDailyBonusDay {
public:
    virtual ~IDailyBonusDay() = default;
    virtual DailyBonusDayType Type() const = 0;
    virtual DailyBonusRewards& Rewards() = 0;
    virtual const DailyBonusRewards& Rewards() const = 0;
};

class DailyBonusDay final : public IDailyBonusDay {
public:
    explicit DailyBonusDay(DailyBonusDayType type) : type_(type) {}

    DailyBonusDayType Type() const override { return type_; }
    DailyBonusRewards& Rewards() override { return rewards_; }
    const DailyBonusRewards& Rewards() const override { return rewards_; }

private:
    DailyBonusDayType type_;
    DailyBonusRewards rewards_;
};

}  // namespace baize::rewards
