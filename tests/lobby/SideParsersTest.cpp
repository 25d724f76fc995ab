/*
 * Feeds configurations and game-info replies through a ConfigRoot and checks what the lobby's
 * parsers leave in the models. A configuration test edits the result of BaseConfig(), hands it to
 * Configure() and reads the model with Get(); the games tests hand reply text to GamesInfo(). What
 * survives a fault differs by parser: the achievements list stays whole, while bonus amounts and
 * player dictionaries keep whatever was written before it. A LogCapture is opened before the call
 * whose message it has to catch.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigRoot.h"
#include "support/LogCapture.h"

namespace baize::lobby {
namespace {

using core::GameTypes;
using fixture::BaseConfig;
using fixture::ConfigRoot;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Json = nlohmann::json;

// Builds one achievements_data entry. The last three parameters are Json so that a test can pass
// odd values, such as a text among the levels. A braced list like {"snooker"} arrives as a JSON
// array, even with a single element.
Json Achievement(const std::string& name, Json games, Json levels, Json show) {
    return {{"raw_name", name}, {"game_ids", games}, {"levels", levels}, {"show_in_profile", show}};
}

TEST(AchievementsParser, EachEntryIsItsPositionAndTheTwentySeventhIsShownThird) {
    Json config = BaseConfig();
    for (int i = 0; i < 27; ++i) {
        config["achievements_data"].push_back(
            Achievement("a" + std::to_string(i), {"snooker"}, {1, 5}, i % 2));
    }
    config["achievements_data"][3] =
        Achievement("pot_balls", {"pool8", "sinuca", "carrom", "Snooker"}, Json::array(), 2);
    ConfigRoot root;
    root.Configure(config);
    const auto& model = *root.Get<core::AchievementsConfigModel>();
    ASSERT_EQ(model.achievements.size(), 27u);
    // Id 26, the twenty-seventh, comes right after 0 and 1, and ids 2 to 25 follow in order: 3 +
    // 24 = 27 places, none repeated.
    std::vector<int> expected = {0, 1, 26};
    for (int i = 2; i <= 25; ++i) {
        expected.push_back(i);
    }
    EXPECT_EQ(model.achievementsIndexes, expected);
    for (int i = 0; i < 27; ++i) {
        EXPECT_EQ(model.achievements[i].Id, i);
    }
    const auto& odd = model.achievements[3];
    EXPECT_EQ(odd.RawName, "pot_balls");
    // "carrom" gives no known game and "Snooker" differs from "snooker" in case. Both stay in the
    // list as Undefined instead of being dropped, so each type keeps the position of its id.
    EXPECT_THAT(odd.gameTypes, ElementsAre(GameTypes::Billiard8, GameTypes::Sinuca,
                                           GameTypes::Undefined, GameTypes::Undefined))
        << "game ids compare exactly";
    EXPECT_THAT(odd.levels, IsEmpty());
    EXPECT_FALSE(odd.showInProfile) << "only 1 shows it";
    EXPECT_TRUE(model.achievements[1].showInProfile);
    EXPECT_FALSE(model.achievements[0].showInProfile);
    EXPECT_THAT(model.achievements[0].levels, ElementsAre(1, 5));
}

TEST(AchievementsParser, AShortListIsShownWithoutTheIdsItLacks) {
    Json config = BaseConfig();
    for (int i = 0; i < 3; ++i) {
        config["achievements_data"].push_back(Achievement("a", {"snooker"}, {1}, 1));
    }
    ConfigRoot root;
    root.Configure(config);
    // With three entries there is no id 26, so the third place is not left as a gap and the order
    // closes up to 0, 1, 2.
    EXPECT_THAT(root.Get<core::AchievementsConfigModel>()->achievementsIndexes,
                ElementsAre(0, 1, 2));
    EXPECT_THAT(ParseAchievementsCommand::DisplayOrder(27).size(), 27u);
    EXPECT_THAT(ParseAchievementsCommand::DisplayOrder(0), IsEmpty());
}

TEST(AchievementsParser, AMalformedEntryLeavesTheListAsItWas) {
    ConfigRoot root;
    Json good = BaseConfig();
    good["achievements_data"].push_back(Achievement("kept", {"snooker"}, {1}, 1));
    root.Configure(good);
    const struct {
        const char* what;
        Json entry;
        const char* logged;
    } cases[] = {
        {"a text level", Achievement("x", {"pool8"}, {1, "5"}, 1),
         "\"achievements_data[1].levels[1]\" is not a number"},
        {"a numeric game id", Achievement("x", {4}, {1}, 1),
         "\"achievements_data[1].game_ids[0]\" is not a text"},
        {"no raw name", Json{{"game_ids", {"pool8"}}, {"levels", {1}}, {"show_in_profile", 1}},
         "\"achievements_data[1].raw_name\" is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Json config = BaseConfig();
        // A valid entry goes in ahead of the faulty one, which is why the messages name index 1.
        // If entries were stored as they are read, "new" would turn up in the model; the old list
        // must stay until the whole new one has parsed.
        config["achievements_data"].push_back(Achievement("new", {"snooker"}, {1}, 1));
        config["achievements_data"].push_back(c.entry);
        testing::LogCapture capture;
        root.Configure(config);
        EXPECT_TRUE(capture.Contains(std::string("ParseAchievementsCommand: ") + c.logged))
            << capture.Text();
        const auto& model = *root.Get<core::AchievementsConfigModel>();
        ASSERT_EQ(model.achievements.size(), 1u);
        EXPECT_EQ(model.achievements[0].RawName, "kept");
    }
}

TEST(BonusInfoParser, ReadsTheThreeAmountsTheDelayInSixtyFourBits) {
    Json config = BaseConfig();
    // 5000000000 is above 2^32 (4294967296); cut to 32 bits it would come back as 705032704.
    config["coins_bonus_delay"] = 5000000000LL;
    ConfigRoot root;
    root.Configure(config);
    const auto& bonus = *root.Get<core::BonusConfigModel>();
    EXPECT_EQ(bonus.CoinsBonusDelay, 5000000000LL);
    EXPECT_EQ(bonus.CoinsBonusAmount, 50);
    EXPECT_EQ(bonus.MobileMigrationGoldPrize, 20);

    config["coins_bonus_delay"] = 60;
    config.erase("coins_bonus_value");
    // The changed prize shows where reading stops. The delay comes first and is stored, the
    // missing value ends the run, and the 99 does not reach the model, which keeps its 20.
    config["mobile_migration_gold_prize"] = 99;
    testing::LogCapture capture;
    root.Configure(config);
    EXPECT_TRUE(capture.Contains("ParseBonusInfoCommand: \"coins_bonus_value\" is missing"));
    EXPECT_EQ(bonus.CoinsBonusDelay, 60) << "read before the failure";
    EXPECT_EQ(bonus.CoinsBonusAmount, 50);
    EXPECT_EQ(bonus.MobileMigrationGoldPrize, 20) << "not reached";
}

TEST(FeaturesParser, OnlyTheNumberOneSwitchesAFeatureOn) {
    Json config = BaseConfig();
    // Numbers count by value, so 1.0 equals 1 and is on, while 2 and 0.5 are off. true and "1" are
    // not numbers and stay off too. None of these is a fault: the signal still fires and each name
    // is kept.
    config["features"] = {{"one", 1},        {"one_float", 1.0}, {"zero", 0},
                          {"true", true},    {"text", "1"},      {"two", 2},
                          {"null", nullptr}, {"half", 0.5},      {"object", Json::object()}};
    ConfigRoot root;
    int announced = 0;
    auto c = root.Get<core::FeaturesParsedSignal>()->AddListener([&] { ++announced; });
    root.Configure(config);
    const auto& model = *root.Get<core::FeaturesAvailabilityModel>();
    EXPECT_EQ(announced, 1);
    std::vector<std::string> on;
    for (const auto& [name, enabled] : model.Features()) {
        if (enabled) {
            on.push_back(name);
        }
    }
    EXPECT_THAT(on, ElementsAre("one", "one_float"));
    EXPECT_EQ(model.Features().size(), 9u) << "every member is a switch";
}

TEST(FeaturesParser, WithoutFeaturesEverySwitchIsOffAndNothingIsAnnounced) {
    ConfigRoot root;
    int announced = 0;
    auto c = root.Get<core::FeaturesParsedSignal>()->AddListener([&] { ++announced; });
    Json config = BaseConfig();
    config["features"] = {{"progressive_bonus", 1}, {"scratch_cards", 1}};
    root.Configure(config);
    auto& model = *root.Get<core::FeaturesAvailabilityModel>();
    model.AddFeatureOverride("snooker_six", true);
    ASSERT_TRUE(model.IsFeatureAvailable(core::FeatureType::PROGRESSIVE_BONUS));
    ASSERT_EQ(announced, 1);

    // Leaving the member out clears the switches of the previous configuration, so
    // progressive_bonus goes from on to off. The signal stays silent, and the count remains at the
    // 1 from the first run.
    config.erase("features");
    root.Configure(config);
    EXPECT_TRUE(model.Features().empty());
    EXPECT_FALSE(model.IsFeatureAvailable(core::FeatureType::PROGRESSIVE_BONUS));
    EXPECT_TRUE(model.IsFeatureAvailable(core::FeatureType::SNOOKER_SIX)) << "overrides stay";
    EXPECT_EQ(announced, 1);

    config["features"] = Json::array({"progressive_bonus"});
    testing::LogCapture capture;
    root.Configure(config);
    EXPECT_TRUE(capture.Contains("ParseFeaturesConfigCommand: \"features\" is not an object"));
    EXPECT_TRUE(model.Features().empty());
    EXPECT_EQ(announced, 1);
}

// Wraps an expected map in a call because the preprocessor splits macro arguments at commas inside
// braces but not inside parentheses; a bare braced list in EXPECT_EQ would be torn apart.
std::map<int, int> Players(std::initializer_list<std::pair<const int, int>> list) {
    return std::map<int, int>(list);
}

TEST(GamesInfoParser, EachReplyReplacesTheSevenDictionaries) {
    ConfigRoot root;
    auto& info = *root.Get<core::GamesInfoModel>();
    root.GamesInfo(R"({"pool8":{"0":5,"3":12},"pool8uk":{"1":2},"snooker":{"13":4,"8":1},)"
                   R"("pool9":{"2":7},"tournaments":{"cup":{"pool8":{"0":3},"pool8uk":{},)"
                   R"("snooker":{"1":9}}}})");
    EXPECT_EQ(info.eightBallPlayers, Players({{0, 5}, {3, 12}}));
    EXPECT_EQ(info.blackBallPlayers, Players({{1, 2}}));
    EXPECT_EQ(info.snookerPlayers, Players({{8, 1}, {13, 4}}));
    EXPECT_EQ(info.nineBallPlayers, Players({{2, 7}}));
    EXPECT_EQ(info.eightBallTournamentPlayers, Players({{0, 3}}));
    EXPECT_TRUE(info.blackBallTournamentPlayers.empty());
    EXPECT_EQ(info.snookerTournametPlayers, Players({{1, 9}}));
    // 5 + 12 = 17: the 3 players of the cup's pool8 are not part of the sum.
    EXPECT_EQ(info.GetAllPlayersFor(GameTypes::Billiard8), 17);

    // Nothing is merged with the first reply. pool8uk held 2 players at table 1 and now holds 6,
    // as a fractional count is cut, not rounded up to 7.
    root.GamesInfo(R"({"pool8":{},"pool8uk":{"1":6.9},"snooker":{},"pool9":{},)"
                   R"("tournaments":{"cup":{"pool8":{},"pool8uk":{},"snooker":{}}}})");
    EXPECT_TRUE(info.eightBallPlayers.empty()) << "an empty object: no players";
    EXPECT_EQ(info.blackBallPlayers, Players({{1, 6}}));
    EXPECT_TRUE(info.snookerTournametPlayers.empty());
    EXPECT_EQ(info.GetAllPlayersFor(GameTypes::Billiard8), 0);
}

TEST(GamesInfoParser, AFaultStopsTheReplyAndKeepsTheDictionariesReplacedBefore) {
    // blackBallReplaced follows from the reading order: pool8, pool8uk, snooker, pool9,
    // tournaments. A fault after pool8uk finds it already replaced. A fault inside it leaves the
    // old map, so a dictionary is not emptied before its entries are read: 3000000000 exceeds a
    // 32-bit int's 2147483647, and black ball keeps its seed. Text that holds no object fails at
    // the first game, pool8.
    const struct {
        const char* what;
        const char* reply;
        const char* logged;
        bool blackBallReplaced;
    } cases[] = {
        {"a table id that is no number", R"({"pool8":{},"pool8uk":{"1":1},"snooker":{"x":1}})",
         "\"snooker.x\" is not a decimal number", true},
        {"a count that is text", R"({"pool8":{},"pool8uk":{"1":"5"}})",
         "\"pool8uk.1\" is not a number", false},
        {"a count that is true", R"({"pool8":{},"pool8uk":{"1":true}})",
         "\"pool8uk.1\" is not a number", false},
        {"a count beyond int", R"({"pool8":{},"pool8uk":{"1":3000000000}})",
         "\"pool8uk.1\" is out of range", false},
        {"a missing game", R"({"pool8":{},"pool8uk":{"1":1},"snooker":{}})", "\"pool9\" is missing",
         true},
        {"no cups", R"({"pool8":{},"pool8uk":{"1":1},"snooker":{},"pool9":{}})",
         "\"tournaments\" is missing", true},
        {"a cup game that is a number",
         R"({"pool8":{},"pool8uk":{"1":1},"snooker":{},"pool9":{},"tournaments":{"cup":{"pool8":4}}})",
         "\"tournaments.cup.pool8\" is not an object", true},
        {"no object at all", "[1,2]", "\"pool8\" is missing", false},
        {"no JSON", "players", "\"pool8\" is missing", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigRoot root;
        auto& info = *root.Get<core::GamesInfoModel>();
        info.eightBallPlayers = Players({{0, 1}});
        // The seeds use key 0 and the replies key 1, so the map found afterwards tells whether the
        // reply's dictionary was written.
        info.blackBallPlayers = Players({{0, 1}});
        info.snookerTournametPlayers = Players({{0, 1}});
        testing::LogCapture capture;
        root.GamesInfo(c.reply);
        EXPECT_TRUE(capture.Contains(std::string("ParseGamesInfoCommand: ") + c.logged))
            << capture.Text();
        EXPECT_EQ(info.blackBallPlayers,
                  c.blackBallReplaced ? Players({{1, 1}}) : Players({{0, 1}}));
        EXPECT_EQ(info.snookerTournametPlayers, Players({{0, 1}})) << "not reached";
    }
}

}  // namespace
}  // namespace baize::lobby
