/*
 * Turns the configuration's achievement array into records for the achievements model, together
 * with a list of ids that gives the order to show them in. Execute collects the records in a local
 * vector, and a ConfigDocumentError thrown on the way ends the run before the model is touched.
 * Records and order are stored one after the other at the end, so the ids in the order match the
 * records beside them.
 */
#include "lobby/ParseAchievementsCommand.h"

#include <string>

#include <nlohmann/json.hpp>

#include "core/models/AchievementsConfigModel.h"
#include "core/types/GameTypesHelper.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "lobby/ConfigDocument.h"

namespace baize::lobby {

namespace {

// Achievement 26 came last to the server's list but is shown third.
constexpr int kFixedOrder[] = {0,  1,  26, 2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                               13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};

}  // namespace

void ParseAchievementsCommand::Inject(inject::Injector& injector) {
    AchievementsConfigModel = injector.Get<core::AchievementsConfigModel>();
}

// Filters the fixed order instead of sorting: a count of 5 gives 0, 1, 2, 3, 4, a count of 27
// gives the full list with 26 in third place, and 0 gives an empty list.
std::vector<int> ParseAchievementsCommand::DisplayOrder(int count) {
    std::vector<int> order;
    for (const int id : kFixedOrder) {
        if (id < count) {
            order.push_back(id);
        }
    }
    return order;
}

void ParseAchievementsCommand::Execute() {
    std::vector<core::AchievementConfigData> achievements;
    try {
        const auto& root = config::Root(JsonData);
        const auto& data = config::ArrayField(root, "achievements_data", "");
        for (std::size_t i = 0; i < data.size(); ++i) {
            const std::string at = config::Index("achievements_data", i);
            const auto& entry = config::Object(data[i], at);
            core::AchievementConfigData achievement;
            // The id is the position in the array, which is also what the numbers in kFixedOrder
            // refer to, so moving an element in the configuration changes which achievement a
            // display slot shows.
            achievement.Id = static_cast<int>(i);
            achievement.RawName = config::TextField(entry, "raw_name", at);
            const std::string games = config::Path(at, "game_ids");
            const auto& ids = config::ArrayField(entry, "game_ids", at);
            for (std::size_t g = 0; g < ids.size(); ++g) {
                achievement.gameTypes.push_back(core::GameTypesHelper::GetTypeEnum(
                    config::Text(ids[g], config::Index(games, g))));
            }
            const std::string levelsPath = config::Path(at, "levels");
            const auto& levels = config::ArrayField(entry, "levels", at);
            for (std::size_t l = 0; l < levels.size(); ++l) {
                achievement.levels.push_back(
                    config::Integer<int>(levels[l], config::Index(levelsPath, l)));
            }
            achievement.showInProfile =
                config::IntegerField<int>(entry, "show_in_profile", at) == 1;
            achievements.push_back(std::move(achievement));
        }
    } catch (const ConfigDocumentError& e) {
        engine::Log::Error("ParseAchievementsCommand: ", e.what());
        return;
    }
    // Taken before the move below, after which the local vector's size can no longer be relied on.
    const int count = static_cast<int>(achievements.size());
    if (count != static_cast<int>(std::size(kFixedOrder))) {
        engine::Log::Warning("ParseAchievementsCommand: ", count,
                             " achievements, the order is made for ", std::size(kFixedOrder));
    }
    AchievementsConfigModel->achievements = std::move(achievements);
    AchievementsConfigModel->achievementsIndexes = DisplayOrder(count);
}

}  // namespace baize::lobby
