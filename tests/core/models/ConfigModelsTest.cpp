/*
 * Checks the models that hold feature switches, player counts per table, achievement settings and
 * achievement progress. Each test fills a model directly, through its fields or its add methods,
 * and then compares the answers of its query methods, with no injector and no frames involved.
 * Much of the attention goes to input outside the data: unknown names, ids and levels are answered
 * with false, 0 or -1 instead of an exception, and some of them are also logged. Where a log line
 * is checked, the capture is created before the calls that write it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/models/AchievementConfigData.h"
#include "core/models/AchievementsConfigModel.h"
#include "core/models/FeaturesAvailabilityModel.h"
#include "core/models/GamesInfoModel.h"
#include "core/models/PlayerProfileGameStatisticsModel.h"
#include "engine/log/Log.h"
#include "support/LogCapture.h"

namespace baize::core {
namespace {

using testing::LogCapture;

TEST(FeaturesAvailabilityModel, PlayerOverrideWinsOverGlobalSwitch) {
    // An empty optional stands for a name that was never added to that map, which is not the same
    // as a name added with false.
    struct Case {
        std::optional<bool> global;
        std::optional<bool> override;
        bool expected;
    };
    const Case cases[] = {
        {true, std::nullopt, true},   {true, false, false},
        {false, true, true},          {std::nullopt, true, true},
        {false, std::nullopt, false}, {std::nullopt, std::nullopt, false},  // never named: off
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "global " << c.global.value_or(-1) << " override "
                                          << c.override.value_or(-1));
        FeaturesAvailabilityModel model;
        // Nothing is added for an empty optional, so the model has to cope with a name missing
        // from one map or from both.
        if (c.global) {
            model.AddFeature("special_offers", *c.global);
        }
        if (c.override) {
            model.AddFeatureOverride("special_offers", *c.override);
        }
        // The lookup by type and the lookup by name must agree in every case.
        EXPECT_EQ(model.IsFeatureAvailable(FeatureType::SPECIAL_OFFERS), c.expected);
        EXPECT_EQ(model.IsFeatureAvailable("special_offers"), c.expected);
    }
}

TEST(FeaturesAvailabilityModel, TypesMapToLowerCaseNames) {
    FeaturesAvailabilityModel model;
    model.AddFeature("snooker_six", true);
    model.AddFeature("guest_convert_proposal", true);
    // Stored under its own upper-case key. The lookup by type asks for "shop_tooltip", finds
    // nothing and answers false.
    model.AddFeature("SHOP_TOOLTIP", true);  // names are case-sensitive
    EXPECT_TRUE(model.IsFeatureAvailable(FeatureType::SNOOKER_SIX));
    EXPECT_TRUE(model.IsFeatureAvailable(FeatureType::GUEST_CONVERT_PROPOSAL));
    EXPECT_FALSE(model.IsFeatureAvailable(FeatureType::SHOP_TOOLTIP));
    EXPECT_EQ(FeatureName(FeatureType::PROGRESSIVE_BONUS), "progressive_bonus");
    EXPECT_EQ(FeatureName(FeatureType::INSTANT_CONCEDE), "instant_concede");
    EXPECT_EQ(FeatureName(FeatureType::SCRATCH_CARDS), "scratch_cards");
}

TEST(FeaturesAvailabilityModel, ClearingOneMapKeepsTheOther) {
    FeaturesAvailabilityModel model;
    model.AddFeature("shop_tooltip", true);
    model.AddFeatureOverride("shop_tooltip", false);
    model.ClearAvailabilityOverrides();
    // With the override gone, the global true shows through again, so clearing overrides must not
    // touch the global map.
    EXPECT_TRUE(model.IsFeatureAvailable(FeatureType::SHOP_TOOLTIP));
    model.AddFeatureOverride("shop_tooltip", false);
    model.ClearGlobalAvailability();
    EXPECT_FALSE(model.IsFeatureAvailable(FeatureType::SHOP_TOOLTIP));
    // The false above would also come out if both maps had been emptied, so the maps themselves
    // are checked.
    EXPECT_TRUE(model.Features().empty());
    EXPECT_EQ(model.FeaturesOverrides().size(), 1u);
}

TEST(FeaturesAvailabilityModel, DuplicateNameKeepsLaterValueWithWarning) {
    LogCapture log;
    // Both maps take the last value: the global one ends at true and the override at false. The
    // override decides until it is cleared, after which the global true becomes visible.
    FeaturesAvailabilityModel model;
    model.AddFeature("instant_concede", false);
    model.AddFeature("instant_concede", true);
    model.AddFeature("scratch_cards", true);  // later names are still read
    model.AddFeatureOverride("instant_concede", true);
    model.AddFeatureOverride("instant_concede", false);
    EXPECT_TRUE(model.IsFeatureAvailable("scratch_cards"));
    EXPECT_FALSE(model.IsFeatureAvailable(FeatureType::INSTANT_CONCEDE));
    model.ClearAvailabilityOverrides();
    EXPECT_TRUE(model.IsFeatureAvailable(FeatureType::INSTANT_CONCEDE));

    int warnings = 0;
    for (const auto& line : log.Lines()) {
        // Filtered by level and name so that unrelated lines don't count. One warning is expected
        // for each map, since the name is added twice to both.
        if (line.level == engine::LogLevel::Warning &&
            line.message.find("instant_concede") != std::string::npos) {
            ++warnings;
        }
    }
    EXPECT_EQ(warnings, 2);
}

// Each map goes from table id to player count and is filled afresh before each test. Snooker table
// 17 has 100 players, far more than all the others together, so a sum that wrongly includes or
// omits it stands out at once.
struct GamesInfoFixture : ::testing::Test {
    GamesInfoModel model;
    void SetUp() override {
        model.eightBallPlayers = {{0, 4}, {3, 6}};
        model.blackBallPlayers = {{1, 2}};
        model.nineBallPlayers = {{0, 1}, {1, 1}};
        model.snookerPlayers = {{0, 1},  {7, 2},  {8, 3},  {12, 2},
                                {13, 5}, {14, 4}, {16, 6}, {17, 100}};
        model.eightBallTournamentPlayers = {{0, 10}, {1, 20}};
        model.blackBallTournamentPlayers = {{0, 7}};
        model.snookerTournametPlayers = {{0, 1}, {9, 2}};
    }
};

// Three kinds of answer: the stored count, 0 when the game has a map but not this table (99), and
// -1 when the game has no ranked tables in the model at all. Callers that add counts up have to
// handle the -1.
TEST_F(GamesInfoFixture, RankedTablesByFamily) {
    EXPECT_EQ(model.GetPlayersFor(GameTypes::Billiard8, 3), 6);
    EXPECT_EQ(model.GetPlayersFor(GameTypes::Billiard8, 99), 0);
    EXPECT_EQ(model.GetPlayersFor(GameTypes::Snooker, 13), 5);
    EXPECT_EQ(model.GetPlayersFor(GameTypes::Billiard14, 0), -1);
    EXPECT_EQ(model.GetPlayersFor(GameTypes::Sinuca, 0), -1);
    EXPECT_EQ(model.GetAllPlayersFor(GameTypes::Billiard8), 10);
    EXPECT_EQ(model.GetAllPlayersFor(GameTypes::Billiard8UK), 2);
    EXPECT_EQ(model.GetAllPlayersFor(GameTypes::Billiard9), 2);
    // The whole snooker map is summed here, table 17 included: 1 + 2 + 3 + 2 + 5 + 4 + 6 + 100.
    EXPECT_EQ(model.GetAllPlayersFor(GameTypes::Snooker), 123);
    EXPECT_EQ(model.GetAllPlayersFor(GameTypes::Billiard14), -1);
}

// RealGameTypes splits the one snooker map by table id: 8 and 12 are expert tables, 14 and 16
// belong to the six-red count, and 0, 7 and 13 are plain. The three sums 8, 5 and 10 make 23, not
// the 123 that GameTypes::Snooker gives, because table 17 falls in no variant.
TEST_F(GamesInfoFixture, SnookerVariantsCountTheirOwnTables) {
    EXPECT_EQ(model.GetAllPlayersFor(RealGameTypes::Snooker), 1 + 2 + 5);  // 0-7 and 13
    EXPECT_EQ(model.GetAllPlayersFor(RealGameTypes::SnookerExpert), 3 + 2);
    EXPECT_EQ(model.GetAllPlayersFor(RealGameTypes::SnookerSix), 4 + 6);  // 17 is none
    EXPECT_EQ(model.GetAllPlayersFor(RealGameTypes::Billiard8), 10);
    EXPECT_EQ(model.GetAllPlayersFor(RealGameTypes::Billiard8UK), 2);
    EXPECT_EQ(model.GetAllPlayersFor(RealGameTypes::Billiard9), 2);
    EXPECT_EQ(model.GetAllPlayersFor(RealGameTypes::Billiard14), -1);
    EXPECT_EQ(model.GetAllPlayersFor(RealGameTypes::Sinuca), -1);
}

TEST(GamesInfoModel, ExpertAndPlainSnookerSplit) {
    GamesInfoModel model;
    // Table 13 counts as plain although its id lies above the expert ids 8 and 12, so the split is
    // not a single cut-off: expert is 3 + 2 and plain is the 5 of table 13 alone.
    model.snookerPlayers = {{8, 3}, {12, 2}, {13, 5}};
    EXPECT_EQ(model.GetAllPlayersFor(RealGameTypes::SnookerExpert), 5);
    EXPECT_EQ(model.GetAllPlayersFor(RealGameTypes::Snooker), 5);
    EXPECT_EQ(model.GetAllPlayersFor(RealGameTypes::Sinuca), -1);
}

// Cup counts have their own maps. An id missing from an existing map gives 0, as for snooker cup
// 5. The two total overloads differ for nine-ball, 0 by GameTypes but -1 by RealGameTypes, and
// expert snooker has no cup total of its own.
TEST_F(GamesInfoFixture, Cups) {
    EXPECT_EQ(model.GetTournametnPlayersFor(GameTypes::Billiard8, 1), 20);
    EXPECT_EQ(model.GetTournametnPlayersFor(GameTypes::Snooker, 5), 0);
    EXPECT_EQ(model.GetTournametnPlayersFor(GameTypes::Billiard9, 0), -1);
    EXPECT_EQ(model.GetAllTournamentPlayersFor(GameTypes::Billiard8), 30);
    EXPECT_EQ(model.GetAllTournamentPlayersFor(GameTypes::Billiard8UK), 7);
    EXPECT_EQ(model.GetAllTournamentPlayersFor(GameTypes::Snooker), 3);
    EXPECT_EQ(model.GetAllTournamentPlayersFor(GameTypes::Billiard9), 0);
    EXPECT_EQ(model.GetAllTournamentPlayersFor(GameTypes::Sinuca), -1);
    EXPECT_EQ(model.GetAllTournamentPlayersFor(RealGameTypes::Snooker), 3);
    EXPECT_EQ(model.GetAllTournamentPlayersFor(RealGameTypes::Billiard8), 30);
    EXPECT_EQ(model.GetAllTournamentPlayersFor(RealGameTypes::Billiard9), -1);
    EXPECT_EQ(model.GetAllTournamentPlayersFor(RealGameTypes::SnookerExpert), -1);
}

TEST(AchievementConfigData, CompletionByLevelThresholds) {
    AchievementConfigData withLevels;
    withLevels.Id = 7;
    // levels[level] is the progress needed for that level, and reaching it exactly is enough: at
    // level 1, 10 completes and 5 does not. With no levels at all, a progress of 1 completes.
    withLevels.levels = {3, 10};
    AchievementConfigData oneStep;
    struct Case {
        const AchievementConfigData* data;
        int progress, level;
        bool completed;
    };
    const Case cases[] = {
        {&withLevels, 5, 1, false}, {&withLevels, 10, 1, true}, {&withLevels, 3, 0, true},
        {&withLevels, 2, 0, false}, {&oneStep, 1, 0, true},     {&oneStep, 0, 0, false},
        {&oneStep, 1, 5, true},  // without levels the level is not read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.progress << " at level " << c.level);
        EXPECT_EQ(c.data->IsCompleted(c.progress, c.level), c.completed);
    }
}

TEST(AchievementConfigData, LevelOutsideTheListIsNotCompleted) {
    LogCapture log;
    AchievementConfigData data;
    data.Id = 4;
    data.levels = {3, 10};
    // The progress of 1000 is above both thresholds, so the false can only come from the level: 2
    // is one past the end of the list and -1 lies before it.
    EXPECT_FALSE(data.IsCompleted(1000, 2));
    EXPECT_FALSE(data.IsCompleted(1000, -1));
    EXPECT_TRUE(log.Contains("Achievement 4 has no level 2"));
}

TEST(AchievementConfigData, TextKeys) {
    AchievementConfigData data;
    data.Id = 7;
    // The key holds the achievement id first and the level second, both as plain numbers without
    // padding.
    EXPECT_EQ(data.GetTitleIds(2), "IDS_ACHIEVEMENT_7_2_TITLE");
    EXPECT_EQ(data.GetDescriptionIds(0), "IDS_ACHIEVEMENT_7_0_DESC");
    data.Id = 12;
    EXPECT_EQ(data.GetTitleIds(10), "IDS_ACHIEVEMENT_12_10_TITLE");
}

TEST(AchievementsConfigModel, ActiveForGameChecksTheServerId) {
    LogCapture log;
    AchievementsConfigModel model;
    // The id is used as the index into this list, so with three entries the valid ids are 0 to 2.
    // Ids 3 and -1 must be turned away before indexing, as either would read outside the vector.
    model.achievements.resize(3);
    model.achievements[1].gameTypes = {GameTypes::Snooker, GameTypes::Billiard8};
    EXPECT_TRUE(model.AchievementIsActiveForGame(1, GameTypes::Billiard8));
    EXPECT_FALSE(model.AchievementIsActiveForGame(1, GameTypes::Billiard9));
    EXPECT_FALSE(model.AchievementIsActiveForGame(0, GameTypes::Snooker));  // no games: none
    EXPECT_FALSE(model.AchievementIsActiveForGame(3, GameTypes::Snooker));
    EXPECT_FALSE(model.AchievementIsActiveForGame(-1, GameTypes::Snooker));
    EXPECT_TRUE(log.Contains("Unknown achievement id 3"));
}

TEST(PlayerProfileGameStatisticsModel, ProgressOfFirstMatchingAchievement) {
    PlayerProfileGameStatisticsModel stats;
    EXPECT_EQ(stats.GetAchievementProgress(1), 0);
    // Id 1 appears twice and the first entry wins, giving 4 and not 50. An id that isn't in the
    // list gives 0, so the result can't tell "unknown" from "no progress yet".
    stats.UserAchievements = {{1, 0, 4}, {2, 1, 9}, {1, 2, 50}};
    EXPECT_EQ(stats.GetAchievementProgress(1), 4);
    EXPECT_EQ(stats.GetAchievementProgress(2), 9);
    EXPECT_EQ(stats.GetAchievementProgress(3), 0);
}

}  // namespace
}  // namespace baize::core
