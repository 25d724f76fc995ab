/*
 * Feeds altered copies of the base configuration through a ConfigRoot and checks what reaches the
 * models. Some tests look at derived values, such as levels counted from xp thresholds; others
 * damage one value and check what was written before the parser stopped and what it logged. The
 * parser goes through level thresholds, ranked stakes, cup stakes and scratch cards in that order,
 * so a failure in one part leaves the later ones empty. The larger tests run from tables that pair
 * a change to the JSON with the expected outcome.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ConfigRoot.h"
#include "support/LogCapture.h"

namespace baize::lobby {
namespace {

using core::GameTypes;
using fixture::BaseConfig;
using fixture::ConfigRoot;
using fixture::Stake;
using ::testing::ElementsAre;
using Json = nlohmann::json;

TEST(GameConfigParser, StakesCarryTheirKeysAndDerivedValues) {
    Json config = BaseConfig();
    Json& snooker = config["pool_tables"][0]["snooker"];
    // Starts the ranked snooker stakes from nothing, so that the parsed map holds one stake per
    // case and its size can be compared with the table.
    snooker = Json::object();
    struct Case {
        // Serves as the key of the stake in the JSON and, read as a number, as its key in the
        // parsed map, so the ids must be unique decimals.
        const char* id;
        std::function<void(Json&)> change;
        std::function<void(const core::TableConfigData&)> check;
    };
    // The first three cases cover one number that feeds two flags: 0 sets neither, 1 sets
    // PocketDeclaration alone and 2 sets ConstantPocketDeclaration alone.
    const Case cases[] = {
        {"0", [](Json& t) { t["pocket_declaration"] = 0; },
         [](const auto& t) {
             EXPECT_FALSE(t.PocketDeclaration);
             EXPECT_FALSE(t.ConstantPocketDeclaration);
         }},
        {"1", [](Json& t) { t["pocket_declaration"] = 1; },
         [](const auto& t) {
             EXPECT_TRUE(t.PocketDeclaration);
             EXPECT_FALSE(t.ConstantPocketDeclaration);
         }},
        {"2", [](Json& t) { t["pocket_declaration"] = 2; },
         [](const auto& t) {
             EXPECT_FALSE(t.PocketDeclaration);
             EXPECT_TRUE(t.ConstantPocketDeclaration);
         }},
        {"3", [](Json& t) { t["turn"] = 14; },
         [](const auto& t) {
             // The next case, with a turn of 15, is no longer a blitz, so the limit lies between
             // the two.
             EXPECT_TRUE(t.IsBlitz());
             EXPECT_EQ(t.TurnMiliseconds(), 14000);
         }},
        {"4", [](Json& t) { t["turn"] = 15; }, [](const auto& t) { EXPECT_FALSE(t.IsBlitz()); }},
        {"5", [](Json&) {},  // no "xp_needed", no "subtype"
         [](const auto& t) {
             EXPECT_EQ(t.XpNeeded, 0);
             EXPECT_EQ(t.LevelNeeded, 0) << "the first threshold, 50, is above 0";
             EXPECT_EQ(t.SubType, 0);
         }},
        {"6", [](Json& t) { t["xp_needed"] = 300; },
         [](const auto& t) { EXPECT_EQ(t.LevelNeeded, 2) << "300 reaches 50 and 300, not 700"; }},
        {"7", [](Json& t) { t["xp_needed"] = 299; },
         [](const auto& t) { EXPECT_EQ(t.LevelNeeded, 1); }},
        {"8",
         [](Json& t) {
             t["subtype"] = 4;
             t["tricks_allowed"] = 0;
             t["show_ruler"] = 2;
             // More than 32 bits can hold, and TurnMiliseconds multiplies it by 1000 to
             // 5,000,000,000,000, so both values need a 64-bit type.
             t["turn"] = 5000000000LL;
         },
         [](const auto& t) {
             EXPECT_EQ(t.SubType, 4);
             EXPECT_FALSE(t.TricksAllowed);
             EXPECT_FALSE(t.ShowRuler) << "only 1 shows the ruler";
             EXPECT_EQ(t.Turn, 5000000000LL);
             EXPECT_EQ(t.TurnMiliseconds(), 5000000000000LL);
         }},
    };
    for (const auto& c : cases) {
        // Each case changes a fresh standard stake, so the cost, prize and table time checked for
        // all of them below stay the same.
        Json table = Stake(123456, 1000);
        c.change(table);
        snooker[c.id] = table;
    }
    // LevelNeeded counts the thresholds that the xp reaches. A first threshold of 50 makes level 0
    // possible: 0 xp reaches none, 299 reaches only 50, and 300 reaches two.
    config["xp_level_config"]["snooker"] = {
        {"0", {{"xp_req", 50}}}, {"1", {{"xp_req", 300}}}, {"2", {{"xp_req", 700}}}};

    ConfigRoot root;
    root.Configure(config);
    const auto& stakes = root.Config().TableConfigs.at(GameTypes::Snooker).TableConfigs;
    ASSERT_EQ(stakes.size(), std::size(cases));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto& stake = stakes.at(std::stoi(c.id));
        EXPECT_EQ(stake.Cost, 123456);
        EXPECT_EQ(stake.Prize, 1000);
        EXPECT_EQ(stake.TableTime, 900);
        c.check(stake);
    }
    const auto& stake = stakes.at(0);
    // The real amount is ten times the configured one: 123456 becomes 1,234,560 and the prize of
    // 1000 becomes 10,000. An amount passed as an argument is formatted as it is, without the
    // factor.
    EXPECT_EQ(stake.RealCost(), 1234560);
    EXPECT_EQ(stake.FormattedRealCost(), "1,234,560");
    EXPECT_EQ(stake.FormattedRealPrize(), "10,000");
    EXPECT_EQ(stake.FormattedRealCost(1234567), "1,234,567");
    EXPECT_EQ(core::TableConfigData::FormatValue(1234567), "1,234,567");
    EXPECT_EQ(core::TableConfigData::FormatValue(-1500), "-1,500");
    EXPECT_EQ(core::TableConfigData::FormatValue(999), "999");
}

TEST(GameConfigParser, LevelThresholdsFollowTheLevelNumbersNotTheDocumentOrder) {
    Json config = BaseConfig();
    // Written out of order, with gaps, a level from 100 on and a negative one.
    config["xp_level_config"]["pool9"] = {{"5", {{"xp_req", 2000}}},  {"0", {{"xp_req", 0}}},
                                          {"100", {{"xp_req", 1}}},   {"2", {{"xp_req", 300}}},
                                          {"-1", {{"xp_req", 7}}},    {"1", {{"xp_req", 100}}},
                                          {"99", {{"xp_req", 99999}}}};
    ConfigRoot root;
    root.Configure(config);
    // Levels 0, 1, 2, 5 and 99 remain, sorted as numbers; as text, "100" would come before "2".
    // The gaps close up, so the 2000 of level 5 sits at index 3. Levels -1 and 100 leave no entry.
    EXPECT_THAT(root.Config().TableXPRequired.at(GameTypes::Billiard9),
                ElementsAre(0, 100, 300, 2000, 99999));
    for (const auto& [key, game] : ParseGameConfigCommand::GameKeys) {
        SCOPED_TRACE(std::string(key));
        EXPECT_EQ(root.Config().TableConfigs.at(game).TableConfigs.size(), 3u);
        EXPECT_EQ(root.Config().CupConfigs.at(game).TableConfigs.size(), 2u);
    }
    EXPECT_EQ(root.Config().TableXPRequired.size(), 5u) << "sinuca has no entry";
    EXPECT_EQ(root.Get<core::ScratchModel>()->Version, 3);
}

TEST(GameConfigParser, EightBallCupsTakeTheLevelOfTheRankedStakeOfTheSameId) {
    Json config = BaseConfig();
    // Both games get the same numbers, so a difference in the results can only come from the rule
    // for 8-ball.
    for (const char* key : {"pool8", "snooker"}) {
        Json& ranked = config["pool_tables"][0][key];
        ranked["0"]["xp_needed"] = 0;
        ranked["1"]["xp_needed"] = 300;
        // The ranked stakes 0, 1 and 2 reach one, three and two of the thresholds 0, 100 and 300,
        // which gives them levels 1, 3 and 2.
        ranked["2"]["xp_needed"] = 100;
        Json& cups = config["tournaments"]["cup"][key];
        cups["0"]["xp_needed"] = 300;  // its own level would be 2
        cups["1"]["xp_needed"] = 0;
    }
    ConfigRoot root;
    root.Configure(config);
    const auto& eightBall = root.Config().CupConfigs.at(GameTypes::Billiard8).TableConfigs;
    EXPECT_EQ(eightBall.at(0).LevelNeeded, 1) << "ranked stake 0: 0 xp reaches threshold 0";
    EXPECT_EQ(eightBall.at(1).LevelNeeded, 3) << "ranked stake 1: 300 xp";
    EXPECT_EQ(eightBall.at(0).XpNeeded, 300) << "only the level is copied";
    const auto& snooker = root.Config().CupConfigs.at(GameTypes::Snooker).TableConfigs;
    // Snooker cup 0 has 300 xp of its own, which reaches 0, 100 and 300 and so gives 3; cup 1 has
    // 0 xp and gives 1.
    EXPECT_EQ(snooker.at(0).LevelNeeded, 3) << "other games keep the level of their own xp";
    EXPECT_EQ(snooker.at(1).LevelNeeded, 1);
}

TEST(GameConfigParser, ScratchCardPrizesKeepTheirOrder) {
    Json config = BaseConfig();
    config["scratch_cards"] = {
        {"version", 7}, {"items", {{{"quantity", 250}}, {{"quantity", 10}}, {{"quantity", 1000}}}}};
    ConfigRoot root;
    auto scratch = root.Get<core::ScratchModel>();
    // A reward from before the parse: the list must be replaced, not added to, or a fourth
    // quantity would show up.
    scratch->Rewards.emplace_back(1);
    root.Configure(config);
    EXPECT_EQ(scratch->Version, 7);
    std::vector<int> quantities;
    for (const auto& reward : scratch->Rewards) {
        quantities.push_back(reward.quantity);
    }
    EXPECT_THAT(quantities, ElementsAre(250, 10, 1000));
}

// What the parse leaves when one value of the base configuration is missing or malformed.
struct Left {
    // The counts follow from the order in which the parser visits the games: snooker, pool8uk,
    // pool9, pool8, pool14. A bad value in pool9, the third, leaves two games written, and one in
    // pool14, the last, leaves four. Parts after the one that stopped stay at 0.
    int levels = 5;  // games with thresholds
    int ranked = 5;  // games with ranked stakes
    int cups = 5;    // games with cup stakes
    bool scratch = true;
};

TEST(GameConfigParser, AMissingOrMalformedValueStopsThereAndKeepsWhatWasWritten) {
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        const char* logged;
        Left left;
    };
    const Case cases[] = {
        {"no pool9 levels",
         [](Json& c) { c["xp_level_config"].erase("pool9"); },
         "\"xp_level_config.pool9\" is missing",
         {2, 0, 0, false}},
        {"a level that is no number",
         [](Json& c) {
             // The leading digit does not save the key: it must be a number to its last character.
             c["xp_level_config"]["pool8"]["1a"] = {{"xp_req", 5}};
         },
         "\"xp_level_config.pool8.1a\" is not a decimal number",
         {3, 0, 0, false}},
        {"a level without xp_req",
         [](Json& c) { c["xp_level_config"]["snooker"]["1"].erase("xp_req"); },
         "\"xp_level_config.snooker.1.xp_req\" is missing",
         {0, 0, 0, false}},
        {"no ranked pool8",
         [](Json& c) { c["pool_tables"][0].erase("pool8"); },
         "\"pool_tables[0].pool8\" is missing",
         {5, 3, 0, false}},
        {"no ranked tables at all",
         [](Json& c) { c["pool_tables"] = Json::array(); },
         "\"pool_tables[0]\" is missing",
         {5, 0, 0, false}},
        {"a stake id that is no number",
         [](Json& c) { c["pool_tables"][0]["pool9"]["x1"] = Stake(1, 2); },
         "\"pool_tables[0].pool9.x1\" is not a decimal number",
         {5, 2, 0, false}},
        {"a stake id with a sign",
         [](Json& c) { c["pool_tables"][0]["pool9"]["+1"] = Stake(1, 2); },
         "\"pool_tables[0].pool9.+1\" is not a decimal number",
         {5, 2, 0, false}},
        {"a stake without cost",
         [](Json& c) { c["pool_tables"][0]["pool8uk"]["1"].erase("cost"); },
         "\"pool_tables[0].pool8uk.1.cost\" is missing",
         {5, 1, 0, false}},
        {"a cost given as text",
         [](Json& c) { c["pool_tables"][0]["snooker"]["0"]["cost"] = "10"; },
         "\"pool_tables[0].snooker.0.cost\" is not a number",
         {5, 0, 0, false}},
        {"a cost beyond int",
         [](Json& c) { c["pool_tables"][0]["snooker"]["0"]["cost"] = 3000000000LL; },
         "\"pool_tables[0].snooker.0.cost\" is out of range",
         {5, 0, 0, false}},
        {"a stake that is no object",
         [](Json& c) { c["pool_tables"][0]["snooker"]["0"] = 5; },
         "\"pool_tables[0].snooker.0\" is not an object",
         {5, 0, 0, false}},
        {"no cups",
         [](Json& c) { c["tournaments"].erase("cup"); },
         "\"tournaments.cup\" is missing",
         {5, 5, 0, false}},
        {"no pool14 cups",
         [](Json& c) { c["tournaments"]["cup"].erase("pool14"); },
         "\"tournaments.cup.pool14\" is missing",
         {5, 5, 4, false}},
        {"an 8-ball cup without its ranked stake",
         [](Json& c) {
             // Cup 2 is added and ranked stake 2 removed, so the ids no longer match. The ranked
             // partner is looked up only after the cup stakes of the five games are in the model,
             // which is why all five still count.
             c["tournaments"]["cup"]["pool8"]["2"] = Stake(1, 2);
             c["pool_tables"][0]["pool8"].erase("2");
         },
         "8-ball cup stake 2 has no ranked stake of the same id",
         {5, 5, 5, false}},
        {"8-ball cup ids with a gap",
         [](Json& c) { c["tournaments"]["cup"]["pool8"].erase("0"); },
         "8-ball cup stake 0 is missing",
         {5, 5, 5, false}},
        {"a prize without quantity",
         [](Json& c) { c["scratch_cards"]["items"][1] = Json::object(); },
         "\"scratch_cards.items[1].quantity\" is missing",
         {5, 5, 5, false}},
        {"no scratch cards",
         [](Json& c) { c.erase("scratch_cards"); },
         "\"scratch_cards\" is missing",
         {5, 5, 5, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Json config = BaseConfig();
        c.change(config);
        // A new root for each case, so that a count can't come from an earlier parse.
        ConfigRoot root;
        testing::LogCapture capture;
        root.Configure(config);
        EXPECT_TRUE(capture.Contains(std::string("ParseGameConfigCommand: ") + c.logged))
            << capture.Text();
        EXPECT_EQ(root.Config().TableXPRequired.size(), static_cast<std::size_t>(c.left.levels));
        EXPECT_EQ(root.Config().TableConfigs.size(), static_cast<std::size_t>(c.left.ranked));
        EXPECT_EQ(root.Config().CupConfigs.size(), static_cast<std::size_t>(c.left.cups));
        EXPECT_EQ(root.Get<core::ScratchModel>()->Version, c.left.scratch ? 3 : 0);
        // Holds even where only the second prize is bad: the valid first one is not written by
        // itself.
        EXPECT_TRUE(root.Get<core::ScratchModel>()->Rewards.empty());
        // The side parsers of the same dispatch read their own parts regardless.
        EXPECT_EQ(root.Get<core::BonusConfigModel>()->CoinsBonusAmount, 50);
        EXPECT_TRUE(
            root.Get<core::FeaturesAvailabilityModel>()->IsFeatureAvailable("scratch_cards"));
    }
}

TEST(GameConfigParser, ARankedGameFailingMidwayIsNotHalfWritten) {
    Json config = BaseConfig();
    // Stakes 0 and 1 stay valid, so a parser that wrote stake by stake would leave them in the
    // model.
    config["pool_tables"][0]["snooker"]["2"].erase("turn");
    ConfigRoot root;
    // Marks the old state with an id the document does not use. If it survives alone, the parser
    // neither cleared the old stakes nor added to them.
    root.Config().TableConfigs[GameTypes::Snooker].TableConfigs[9] = {};
    testing::LogCapture capture;
    root.Configure(config);
    const auto& snooker = root.Config().TableConfigs.at(GameTypes::Snooker).TableConfigs;
    EXPECT_EQ(snooker.size(), 1u) << "the game keeps its stakes from before";
    EXPECT_TRUE(snooker.contains(9));
}

}  // namespace
}  // namespace baize::lobby
