#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/models/DailyBonusDay.h"
#include "net/json/JSON.h"

namespace baize::rewards {

// Reading the daily bonus's reply parts; session::GameDocumentError names a missing or
// malformed value by its path.
namespace dailybonus {

// The reply read with the JSON class when the text is one whole JSON object; otherwise a null
// value, so a truncated or broken text is never read in part.
net::JSON ReadWholeObject(std::string_view text);

// One reward object: "quantity" (a number, cut to int32) and "item" (a wire string).
std::shared_ptr<IDailyBonusReward> ReadReward(const net::JSON& reward, std::string_view path);
// An array of reward objects, in order.
std::vector<std::shared_ptr<IDailyBonusReward>> ReadRewards(const net::JSON& rewards,
                                                            std::string_view path);
// One day object: "bonus_type" and "rewards", one group per key in key order; keys that read
// as the same group add to it.
std::shared_ptr<IDailyBonusDay> ReadDay(const net::JSON& day, std::string_view path);

}  // namespace dailybonus
}  // namespace baize::rewards
