/*
 * Runs the whole client root against one configuration document and against server replies. A
 * dispatched configuration goes to eight parsers, each filling its own models, and Parsed
 * condenses the outcome into one string, so a test shows at a glance which parser failed. The
 * tests damage the input or a service to prove that one parser's failure leaves the others
 * working. They also follow daily bonus requests to a counting service and check which models
 * survive a session reset.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "ClientRoot.h"
#include "DailyBonusRoot.h"
#include "core/models/AchievementsConfigModel.h"
#include "core/models/BonusConfigModel.h"
#include "core/models/ConfigModel.h"
#include "core/models/DailyBonusModel.h"
#include "core/models/FeaturesAvailabilityModel.h"
#include "core/models/GamesInfoModel.h"
#include "core/models/ScratchModel.h"
#include "core/shop/ShopModel.h"
#include "rewards/DailyBonusAnimationModel.h"
#include "shell/localization/IVocabularyService.h"
#include "support/LogCapture.h"

namespace baize::rewards {
namespace {

using fixture::ClientRoot;
using fixture::CountingPlayerService;
using Json = nlohmann::json;

// One configuration with a part for each of the eight parsers.
Json Configuration() {
    // One valid stake, reused for ranked tables and tournaments, where only its presence matters
    // to these tests.
    const Json stake = {{"prize", 18},
                        {"rank", 1},
                        {"turn", 30},
                        {"cost", 10},
                        {"time", 900},
                        {"tricks_allowed", 1},
                        {"pocket_declaration", 0},
                        {"show_ruler", 1}};
    Json levels = Json::object();
    Json ranked = Json::object();
    Json cups = Json::object();
    // Five games, which is the number of table configurations Parsed expects.
    for (const char* game : {"snooker", "pool8uk", "pool9", "pool8", "pool14"}) {
        levels[game] = {{"0", {{"xp_req", 0}}}, {"1", {{"xp_req", 100}}}};
        ranked[game] = {{"0", stake}, {"1", stake}};
        cups[game] = {{"0", stake}};
    }
    Json achievements = Json::array();
    // Parsed looks for exactly 27 achievements, so the two numbers have to change together.
    for (int i = 0; i < 27; ++i) {
        achievements.push_back(
            {{"raw_name", "a"}, {"game_ids", {"pool8"}}, {"levels", {1}}, {"show_in_profile", 1}});
    }
    // The JSON library reads a braced list as an object when each element is a pair starting with
    // a string, and otherwise as an array. The additional braces around the single cue, payment
    // and table item therefore matter: they make lists of one entry.
    return {
        {"xp_level_config", levels},
        {"pool_tables", {ranked}},
        {"tournaments", {{"cup", cups}}},
        {"scratch_cards", {{"version", 4}, {"items", {{{"quantity", 10}}}}}},
        {"achievements_data", achievements},
        {"coins_bonus_delay", 1800},
        {"coins_bonus_value", 50},
        {"mobile_migration_gold_prize", 20},
        {"features", {{"progressive_bonus", 1}}},
        {"cue_items",
         {{{"id", "cue_oak"},
           {"currency", "coins"},
           {"price", 0},
           {"power_bonus", 0},
           {"spin_bonus", 0},
           {"ruler_bonus", 0}}}},
        {"payments_items",
         {{{"id", 1},
           {"item_in_game", "coins"},
           {"item", "coins_item_1"},
           {"value", 1.99},
           {"preselect", 0},
           {"best_value", 0},
           {"quantity", 500},
           {"currency", "USD"},
           {"was_value", 0}}}},
        {"table_items",
         {{{"id", "cloth_green"}, {"price", 0}, {"order_value", 1}, {"type", "cloth"}}}},
        {"progressive_bonus", {{"bonus_interval_duration", 3600}}},
    };
}

// What each of the eight parsers wrote, "-" where it wrote nothing.
std::string Parsed(ClientRoot& root) {
    // The shared pointers are temporaries, so these references rely on the injector keeping both
    // models alive. They must not be held across a session reset, which replaces the ConfigModel.
    auto& shop = *root.Get<core::ShopModel>();
    auto& config = *root.Get<core::ConfigModel>();
    std::string s;
    s += shop.cueShopItemsModel.ShopItems().empty() ? "-" : "cues ";
    s += shop.gamechipsShopItemsModel.ShopItems().empty() ? "-" : "packs ";
    // One parser fills both the tables and the scratch card, so its word needs both to be right.
    s += config.TableConfigs.size() == 5 && root.Get<core::ScratchModel>()->Version == 4 ? "stakes "
                                                                                         : "-";
    s += shop.ShopTableItems.Cloths.empty() ? "-" : "items ";
    s += root.Get<core::AchievementsConfigModel>()->achievements.size() == 27 ? "achievements "
                                                                              : "-";
    s += root.Get<core::BonusConfigModel>()->CoinsBonusAmount == 50 ? "bonus " : "-";
    s += root.Get<core::DailyBonusModel>()->BonusIntervalDuration == 3600 ? "interval " : "-";
    s += root.Get<core::FeaturesAvailabilityModel>()->IsFeatureAvailable("progressive_bonus")
             ? "features"
             : "-";
    return s;
}

// The parsers share one immutable copy of the document. They have finished when Dispatch returns,
// which is why the tests can read the models straight away.
void Configure(ClientRoot& root, const Json& document) {
    root.Get<core::GameConfigResultSignal>()->Dispatch(std::make_shared<const Json>(document));
}

// The returned binder holds its own share of the service, so a test can keep the same pointer and
// read its counters after the root has used it.
auto WithService(std::shared_ptr<CountingPlayerService> service) {
    return [service](core::RootContext& root) {
        root.GetInjector().BindValue<core::IPlayerService>(service, inject::Scope::CrossContext);
    };
}

TEST(ClientRoot, TheEightConfigurationParsersRunInOneDispatch) {
    ClientRoot root(WithService(std::make_shared<CountingPlayerService>()));
    Configure(root, Configuration());
    EXPECT_EQ(Parsed(root), "cues packs stakes items achievements bonus interval features");
}

TEST(ClientRoot, AMalformedCueListCostsOnlyTheCues) {
    ClientRoot broken(WithService(std::make_shared<CountingPlayerService>()));
    Json config = Configuration();
    // Removes one required member from the only cue, which leaves the cue list empty.
    config["cue_items"][0].erase("price");
    testing::LogCapture capture;
    Configure(broken, config);
    EXPECT_TRUE(capture.Contains("ParseShopCueItemsCommand: \"cue_items[0].price\" is missing"));
    // The dash stands in for "cues " with its space, which is why it touches the next word.
    EXPECT_EQ(Parsed(broken), "-packs stakes items achievements bonus interval features");
}

// A vocabulary that fails every question, so the cue parser throws past its own checks.
class FailingVocabulary : public shell::IVocabularyService {
public:
    engine::Connection SubscribeLanguageChanged(LanguageListener) override { return {}; }
    // This is the call that breaks the parser: the exception comes from a service, not from a
    // malformed document, so no check of the input can catch it.
    bool HasIDS(const std::string&) const override { throw std::runtime_error("no texts"); }
    std::string GetIDS(const std::string& key) const override { return key; }
    void Initialize(const std::string&) override {}
    std::string CurrentLanguage() const override { return "en"; }
};

TEST(ClientRoot, AParserThatThrowsDoesNotStopTheOthers) {
    auto service = std::make_shared<CountingPlayerService>();
    ClientRoot root([service](core::RootContext& context) {
        auto& injector = context.GetInjector();
        injector.BindValue<core::IPlayerService>(service, inject::Scope::CrossContext);
        // The vocabulary already bound has to go before the failing one can take its place. This
        // binder runs at the end of the services step, so the earlier binding exists by then.
        injector.Unbind<shell::IVocabularyService>();
        injector.BindValue<shell::IVocabularyService>(std::make_shared<FailingVocabulary>(),
                                                      inject::Scope::CrossContext);
    });
    testing::LogCapture capture;
    Configure(root, Configuration());
    EXPECT_TRUE(capture.Contains("no texts")) << capture.Text();
    EXPECT_EQ(Parsed(root), "cues packs stakes items achievements bonus interval features")
        << "the cue was added before its name was asked for";
    // The exception leaves the cue half finished: it is in the list but not available.
    EXPECT_FALSE(root.Get<core::ShopModel>()->cueShopItemsModel.ShopItems()[0]->IsAvailable);
}

TEST(ClientRoot, RepliesReachTheirParsersAndTheDailyBonusRequestsTheServer) {
    auto service = std::make_shared<CountingPlayerService>();
    ClientRoot root(WithService(service));
    // The keys inside each game are stake numbers: "0":5 under pool8 means five players at stake
    // 0, and "2":3 under the snooker cup means three at stake 2.
    root.Get<core::GamesInfoResultSignal>()->Dispatch(
        R"({"pool8":{"0":5},"pool8uk":{},"snooker":{},"pool9":{},)"
        R"("tournaments":{"cup":{"pool8":{},"pool8uk":{},"snooker":{"2":3}}}})");
    EXPECT_EQ(root.Get<core::GamesInfoModel>()->GetPlayersFor(core::GameTypes::Billiard8, 0), 5);
    EXPECT_EQ(
        root.Get<core::GamesInfoModel>()->GetTournametnPlayersFor(core::GameTypes::Snooker, 2), 3);

    // The first reply announces a bonus to collect. The second, an OK with an empty award list, is
    // enough to clear it.
    root.Get<core::OnGetProgressiveBonusSignal>()->Dispatch(fixture::Week(false).dump());
    EXPECT_TRUE(root.Get<core::DailyBonusModel>()->HasBonusToCollect);
    root.Get<core::OnCollectProgressiveBonusSignal>()->Dispatch(
        R"({"status":"OK","awarded_bonuses":[]})");
    EXPECT_FALSE(root.Get<core::DailyBonusModel>()->HasBonusToCollect);
    // Each request signal must reach the service exactly once; a command bound twice would count
    // 2.
    root.Get<core::LoadDailyBonusSignal>()->Dispatch();
    root.Get<core::CollectProgressiveBonusSignal>()->Dispatch();
    EXPECT_EQ(service->loads, 1);
    EXPECT_EQ(service->collects, 1);
}

TEST(ClientRoot, TheCatalogueAndTheDailyBonusOutliveALogout) {
    ClientRoot root(WithService(std::make_shared<CountingPlayerService>()));
    // Holding the old models keeps their addresses in use, so a newly made model cannot land on
    // the same address and pass for the old one.
    const auto shop = root.Get<core::ShopModel>();
    const auto bonus = root.Get<core::DailyBonusModel>();
    const auto animation = root.Get<DailyBonusAnimationModel>();
    const auto config = root.Get<core::ConfigModel>();
    // Rebinds the models that belong to a session, as a logout does. The shop and daily bonus
    // models must come back as the same objects, while the configuration must be a new one.
    root.Get<core::RootContext>()->ResetSessionModelsBindings();
    EXPECT_EQ(root.Get<core::ShopModel>(), shop);
    EXPECT_EQ(root.Get<core::DailyBonusModel>(), bonus);
    EXPECT_EQ(root.Get<DailyBonusAnimationModel>(), animation);
    EXPECT_NE(root.Get<core::ConfigModel>(), config) << "the configuration is the session's";
}

}  // namespace
}  // namespace baize::rewards
