/*
 * Sets up a small root context in which tests feed the lobby's parsers a JSON configuration and
 * read the models afterwards. Configure wraps the document and dispatches it on the result signal;
 * the command binder then runs the bound parsers, which write to models held by the same injector.
 * BaseConfig supplies a document that tests alter before passing it in.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/models/AchievementsConfigModel.h"
#include "core/models/BonusConfigModel.h"
#include "core/models/ConfigModel.h"
#include "core/models/FeaturesAvailabilityModel.h"
#include "core/models/GamesInfoModel.h"
#include "core/models/ScratchModel.h"
#include "core/signals/ParsedResultSignals.h"
#include "inject/Context.h"
#include "lobby/LobbyConfigurationRegistration.h"
#include "lobby/ParseAchievementsCommand.h"
#include "lobby/ParseBonusInfoCommand.h"
#include "lobby/ParseFeaturesConfigCommand.h"
#include "lobby/ParseGameConfigCommand.h"

namespace baize::lobby::fixture {

// The lobby's configuration parsers bound in a root of their own, in the application's order,
// beside the models they write.
class ConfigRoot final : public inject::Context {
public:
    // The class is final, so the virtual MapBindings that Start calls is the one below even during
    // construction.
    ConfigRoot() { Start(); }

    template <class T>
    std::shared_ptr<T> Get() {
        return GetInjector().Get<T>();
    }
    // One configuration reply, as the session hands it on.
    void Configure(const nlohmann::json& document) {
        // Copies the document into a const object that the parsers share, so later changes to the
        // caller's JSON do not reach them.
        Get<core::GameConfigResultSignal>()->Dispatch(
            std::make_shared<const nlohmann::json>(document));
    }
    void GamesInfo(const std::string& text) { Get<core::GamesInfoResultSignal>()->Dispatch(text); }

    // The reference stays valid after the temporary shared_ptr is gone because the binding keeps
    // the model.
    core::ConfigModel& Config() { return *Get<core::ConfigModel>(); }

protected:
    void MapBindings() override {
        auto& injector = GetInjector();
        // A singleton, so that the signal Configure fetches is the same object the commands below
        // are bound to.
        injector.BindSingleton<core::GameConfigResultSignal>();
        injector.BindSingleton<core::GamesInfoResultSignal>();
        injector.BindSingleton<core::FeaturesParsedSignal>();
        injector.BindValue<core::ConfigModel>(std::make_shared<core::ConfigModel>());
        injector.BindValue<core::ScratchModel>(std::make_shared<core::ScratchModel>());
        injector.BindSingleton<core::AchievementsConfigModel>();
        injector.BindSingleton<core::BonusConfigModel>();
        injector.BindSingleton<core::FeaturesAvailabilityModel>();
        injector.BindSingleton<core::GamesInfoModel>();
        // In parallel, a parser that stops at a bad value does not keep the others from reading
        // their parts.
        GetCommandBinder()
            .Bind<core::GameConfigResultSignal>()
            .To<ParseGameConfigCommand>()
            .To<ParseAchievementsCommand>()
            .To<ParseBonusInfoCommand>()
            .To<ParseFeaturesConfigCommand>()
            .InParallel();
        BindLobbyConfigurationCommands(GetCommandBinder());
    }
};

// A stake object with every key but the optional ones.
inline nlohmann::json Stake(int cost, int prize) {
    // The cost is the first argument although the prize is written first: Stake(10, 18) has cost
    // 10 and prize 18. Tests add "xp_needed" and "subtype" themselves.
    return {{"prize", prize},
            {"rank", 1},
            {"turn", 30},
            {"cost", cost},
            {"time", 900},
            {"tricks_allowed", 1},
            {"pocket_declaration", 0},
            {"show_ruler", 1}};
}

// A small configuration of all five games: thresholds 0, 100, 300 (level 2 reached at 300 xp),
// ranked stakes 0 to 2 and cup stakes 0 and 1 of each game, and three scratch-card prizes.
inline nlohmann::json BaseConfig() {
    nlohmann::json levels = nlohmann::json::object();
    nlohmann::json ranked = nlohmann::json::object();
    nlohmann::json cups = nlohmann::json::object();
    for (const auto& [key, game] : ParseGameConfigCommand::GameKeys) {
        levels[std::string(key)] = {
            {"0", {{"xp_req", 0}}}, {"1", {{"xp_req", 100}}}, {"2", {{"xp_req", 300}}}};
        ranked[std::string(key)] = {
            {"0", Stake(10, 18)}, {"1", Stake(50, 90)}, {"2", Stake(200, 360)}};
        cups[std::string(key)] = {{"0", Stake(20, 120)}, {"1", Stake(100, 600)}};
    }
    // A brace list turns into an object only if its elements are all pairs that start with a
    // string; the scratch-card items are objects themselves, so their list becomes an array.
    return {
        {"xp_level_config", levels},
        {"pool_tables", nlohmann::json::array({ranked})},
        {"tournaments", {{"cup", cups}}},
        {"scratch_cards",
         {{"version", 3}, {"items", {{{"quantity", 10}}, {{"quantity", 25}}, {{"quantity", 50}}}}}},
        {"achievements_data", nlohmann::json::array()},
        {"coins_bonus_delay", 1800},
        {"coins_bonus_value", 50},
        {"mobile_migration_gold_prize", 20},
        {"features", {{"scratch_cards", 1}}}};
}

}  // namespace baize::lobby::fixture
