/*
 * Fills the configuration model with level thresholds, ranked stakes and cup stakes, and the
 * scratch model with its prizes. The steps of Execute build on one another: ReadLevels stores the
 * thresholds from which ReadStakes works out the level a stake needs, and CopyEightBallCupLevels
 * needs both sets of stakes in place. The config helpers report bad input by throwing, so the
 * single catch in Execute ends whichever step is running. The paths handed down through the
 * methods serve to name the offending value in the log.
 */
#include "lobby/ParseGameConfigCommand.h"

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/models/ConfigModel.h"
#include "core/models/ScratchModel.h"
#include "core/types/LevelHelper.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "lobby/ConfigDocument.h"

namespace baize::lobby {

void ParseGameConfigCommand::Inject(inject::Injector& injector) {
    ConfigModel = injector.Get<core::ConfigModel>();
    ScratchModel = injector.Get<core::ScratchModel>();
}

void ParseGameConfigCommand::Execute() {
    try {
        const nlohmann::json& root = config::Root(Data);
        ReadLevels(root);
        const auto& tables = config::ArrayField(root, "pool_tables", "");
        // Calling front() on an empty array is undefined, so the empty case is turned into a
        // logged parse error. Elements after the first are not read.
        if (tables.empty()) {
            config::Fail("pool_tables[0]", "is missing");
        }
        ReadStakes(tables.front(), "pool_tables[0]", ConfigModel->TableConfigs);
        const auto& tournaments = config::ObjectField(root, "tournaments", "");
        ReadStakes(config::Field(tournaments, "cup", "tournaments.cup"), "tournaments.cup",
                   ConfigModel->CupConfigs);
        // A false result has already been logged; returning here also leaves the scratch cards
        // unread.
        if (!CopyEightBallCupLevels()) {
            return;
        }
        ReadScratchCards(root);
    } catch (const ConfigDocumentError& e) {
        engine::Log::Error("ParseGameConfigCommand: ", e.what());
    }
}

// Works on its arguments alone and touches no model. The level is left to ReadStakes, which knows
// the thresholds of the game the table belongs to.
core::TableConfigData ParseGameConfigCommand::ReadTable(const nlohmann::json& table,
                                                        std::string_view path) {
    config::Object(table, path);
    core::TableConfigData data;
    if (config::Optional(table, "subtype")) {
        data.SubType = config::IntegerField<int>(table, "subtype", path);
    }
    data.Prize = config::IntegerField<int>(table, "prize", path);
    data.Rank = config::IntegerField<int>(table, "rank", path);
    data.Turn = config::IntegerField<std::int64_t>(table, "turn", path);
    data.Cost = config::IntegerField<int>(table, "cost", path);
    data.TableTime = config::IntegerField<int>(table, "time", path);
    data.TricksAllowed = config::IntegerField<int>(table, "tricks_allowed", path) == 1;
    // One number sets two flags that are never both true: 1 sets PocketDeclaration, 2 sets
    // ConstantPocketDeclaration, and another value such as 0 sets neither.
    const int declaration = config::IntegerField<int>(table, "pocket_declaration", path);
    data.PocketDeclaration = declaration == 1;
    data.ConstantPocketDeclaration = declaration == 2;
    data.ShowRuler = config::IntegerField<int>(table, "show_ruler", path) == 1;
    if (config::Optional(table, "xp_needed")) {
        data.XpNeeded = config::IntegerField<int>(table, "xp_needed", path);
    }
    return data;
}

void ParseGameConfigCommand::ReadLevels(const nlohmann::json& root) {
    const auto& levels = config::ObjectField(root, "xp_level_config", "");
    for (const auto& [key, game] : GameKeys) {
        const std::string path = config::Path("xp_level_config", key);
        const auto& entries = config::ObjectField(levels, key, "xp_level_config");
        // JSON object keys come in text order, with "10" before "2", so the entries pass through a
        // map keyed by number. Levels "1", "10" and "2" requiring 50, 900 and 120 come out as 50,
        // 120, 900.
        std::map<int, int> byLevel;
        for (const auto& [name, entry] : entries.items()) {
            const std::string at = config::Path(path, name);
            const int level = config::DecimalId(name, at);
            const int required = config::IntegerField<int>(config::Object(entry, at), "xp_req", at);
            byLevel[level] = required;
        }
        std::vector<int> thresholds;
        // Negative levels are skipped and the loop stops at LevelLimit, so 99 is the highest level
        // kept. The list holds no level numbers: levels 1, 2 and 5 land at positions 0, 1 and 2.
        for (auto it = byLevel.lower_bound(0); it != byLevel.end() && it->first < LevelLimit;
             ++it) {
            thresholds.push_back(it->second);
        }
        ConfigModel->TableXPRequired[game] = std::move(thresholds);
    }
}

// Serves both the ranked tables and the cups, which share one layout: game key, then stake id,
// then table object. A game key from GameKeys that is absent ends the parse, while other keys in
// the object are ignored.
void ParseGameConfigCommand::ReadStakes(const nlohmann::json& games, std::string_view path,
                                        std::map<core::GameTypes, core::GameConfigData>& target) {
    config::Object(games, path);
    for (const auto& [key, game] : GameKeys) {
        const std::string gamePath = config::Path(path, key);
        const auto& stakes = config::ObjectField(games, key, path);
        // ReadLevels must have run before this, or the stakes would be rated against an empty or
        // outdated list.
        const std::vector<int>& thresholds = ConfigModel->TableXPRequired[game];
        core::GameConfigData data;
        for (const auto& [name, table] : stakes.items()) {
            const std::string at = config::Path(gamePath, name);
            const int id = config::DecimalId(name, at);
            core::TableConfigData stake = ReadTable(table, at);
            stake.LevelNeeded = core::LevelHelper::CalculateLevel(stake.XpNeeded, thresholds);
            data.TableConfigs[id] = stake;
        }
        // Stored once the game's stakes are all read, so an error halfway through a game keeps its
        // former stakes, while games earlier in GameKeys are already replaced.
        target[game] = std::move(data);
    }
}

// Overwrites the levels ReadStakes worked out for the 8-ball cups with those of the ranked stakes.
// Cup ids must run from 0 without a gap: with cups 0, 1 and 3 the count is 3, id 2 is not found
// and the result is false. Ranked stakes beyond the cup count are allowed and ignored.
bool ParseGameConfigCommand::CopyEightBallCupLevels() {
    auto& cups = ConfigModel->CupConfigs[core::GameTypes::Billiard8].TableConfigs;
    const auto& ranked = ConfigModel->TableConfigs[core::GameTypes::Billiard8].TableConfigs;
    const int count = static_cast<int>(cups.size());
    // Every id is checked before any level is copied, so a gap leaves the cups as read.
    for (int id = 0; id < count; ++id) {
        if (!cups.contains(id) || !ranked.contains(id)) {
            engine::Log::Error("ParseGameConfigCommand: 8-ball cup stake ", id,
                               cups.contains(id) ? " has no ranked stake of the same id"
                                                 : " is missing (the cup stakes are not 0 to n-1)");
            return false;
        }
    }
    for (int id = 0; id < count; ++id) {
        cups.at(id).LevelNeeded = ranked.at(id).LevelNeeded;
    }
    return true;
}

// Reads the version and the prizes into locals first, so the model never pairs a new version with
// old prizes when an item is malformed.
void ParseGameConfigCommand::ReadScratchCards(const nlohmann::json& root) {
    const auto& cards = config::ObjectField(root, "scratch_cards", "");
    const int version = config::IntegerField<int>(cards, "version", "scratch_cards");
    const auto& items = config::ArrayField(cards, "items", "scratch_cards");
    std::vector<core::ScratchReward> rewards;
    rewards.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string at = config::Index("scratch_cards.items", i);
        rewards.emplace_back(
            config::IntegerField<int>(config::Object(items[i], at), "quantity", at));
    }
    ScratchModel->Version = version;
    ScratchModel->Rewards = std::move(rewards);
}

}  // namespace baize::lobby
