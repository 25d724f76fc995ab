/*
 * Turns daily-bonus JSON into day and reward objects. ReadDay reads the day's type and walks its
 * reward groups, ReadRewards handles one group's array, and ReadReward one item. Each passes a
 * longer path down, so the field readers know the place in the document.
 */
#include "rewards/DailyBonusReply.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "rewards/DailyBonusHelper.h"
#include "session/GameDocument.h"

namespace baize::rewards::dailybonus {

namespace doc = session::doc;

net::JSON ReadWholeObject(std::string_view text) {
    // Blank text makes the search return npos; capping it at the size keeps substr from throwing
    // and leaves an empty view.
    const std::string_view trimmed =
        text.substr(std::min(text.find_first_not_of(" \t\r\n"), text.size()));
    // accept checks the complete text, so "{} x" is refused although it starts like an object.
    // Refused text gives a default-constructed JSON.
    if (trimmed.empty() || trimmed.front() != '{' || !nlohmann::json::accept(text)) {
        return {};
    }
    return net::JSON(text);
}

std::shared_ptr<IDailyBonusReward> ReadReward(const net::JSON& reward, std::string_view path) {
    doc::Object(reward, path);
    const auto quantity = doc::IntegerField<std::int32_t>(reward, "quantity", path);
    const std::string& item = doc::TextField(reward, "item", path);
    return std::make_shared<DailyBonusReward>(quantity, DailyBonusHelper::GetRewardItemType(item));
}

std::vector<std::shared_ptr<IDailyBonusReward>> ReadRewards(const net::JSON& rewards,
                                                            std::string_view path) {
    doc::Array(rewards, path);
    std::vector<std::shared_ptr<IDailyBonusReward>> list;
    list.reserve(rewards.list.size());
    for (std::size_t i = 0; i < rewards.list.size(); ++i) {
        list.push_back(
            ReadReward(rewards.list[i], std::string(path) + "[" + std::to_string(i) + "]"));
    }
    return list;
}

std::shared_ptr<IDailyBonusDay> ReadDay(const net::JSON& day, std::string_view path) {
    doc::Object(day, path);
    const std::string& type = doc::TextField(day, "bonus_type", path);
    auto result = std::make_shared<DailyBonusDay>(DailyBonusHelper::GetDayType(type));
    const std::string groupsPath = doc::Path(path, "rewards");
    const net::JSON& groups = doc::ObjectField(day, "rewards", path);
    // keys and list run in parallel: the group named by keys[g] has its rewards in list[g].
    for (std::size_t g = 0; g < groups.keys.size(); ++g) {
        auto rewards = ReadRewards(groups.list[g], doc::Path(groupsPath, groups.keys[g]));
        // Appends instead of assigning, because different keys can map to one type: every key
        // except "guaranteed" reads as RANDOM, so two such groups are joined in document order.
        auto& group = result->Rewards()[DailyBonusHelper::GetRewardType(groups.keys[g])];
        group.insert(group.end(), rewards.begin(), rewards.end());
    }
    return result;
}

}  // namespace baize::rewards::dailybonus
