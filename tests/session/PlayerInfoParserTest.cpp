/*
 * Feeds JSON documents to the player-info and profile parsers and checks which models change,
 * which signals fire and what is logged. The fixture counts update announcements and collects
 * announced profiles, while the tests read the models through the harness. Most tests start from a
 * complete document, change or remove a part and parse it again, so state left by the first parse
 * is the baseline for the second. No frame is run between a dispatch and its checks, so the
 * parsers have to finish within the dispatch itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SessionHarness.h"
#include "core/models/PlayerProfileModel.h"
#include "core/models/WebGLIntegrationModel.h"
#include "support/LogCapture.h"

namespace baize::session {
namespace {

using fixture::PlayerInfo;
using fixture::SessionHarness;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Json = nlohmann::ordered_json;

class PlayerInfoParserTest : public ::testing::Test {
protected:
    PlayerInfoParserTest() {
        // These listeners are added before the test body runs, so the counts cover every parse a
        // test makes.
        keep += h.Get<core::PlayerInfoUpdatedSignal>()->AddListener([this] { ++updated; });
        keep += h.Get<core::LoadedPlayerProfileSignal>()->AddListener(
            [this](std::shared_ptr<core::PlayerProfileModel> p) { profiles.push_back(p); });
    }
    // Goes through text, so the parser gets a net::JSON built from a string and not the test's own
    // document type.
    void Parse(const Json& document) { h.ParsePlayerInfo(document.dump()); }
    core::PlayerInventoryModel& Inventory() { return h.Player().PlayerInventoryModel(); }

    // A profile reply of another player.
    static Json Profile() {
        // The 3 among the cues is there to be skipped, leaving CUE_9 and CUE_1. Here the game list
        // sits one level down, in games.games, while PlayerInfo has it directly under games.
        // Json::parse already resolves the \/ escapes, so the dumped text that reaches the parser
        // holds plain slashes.
        return Json::parse(R"({
            "user_id": 4242,
            "player_info": {"coins": 900, "total_won_coins": 5000, "active_cue": "CUE_9",
                            "highest_break": 55},
            "player_cues": ["CUE_9", 3, "CUE_1"],
            "social": {"social": {"nick": "Rex", "img_url": "http:\/\/pic", "country": "DE"}},
            "games": {"games": [
                {"game_id": "snooker", "xp": 80, "level": 2,
                 "user_achievements": [{"id": 1, "progress": 4}],
                 "stats": {"games_won": 3, "games_played": 9, "tournaments_won": 1,
                           "tournaments_played": 2, "daily_won_coins": 15}}]}
        })");
    }

    SessionHarness h;
    // Declared after the harness and so destroyed before it, while the signals behind its
    // connections still exist.
    engine::ConnectionSet keep;
    int updated = 0;
    std::vector<std::shared_ptr<core::PlayerProfileModel>> profiles;
};

TEST_F(PlayerInfoParserTest, FillsEveryModelAndAnnouncesIt) {
    auto shop = h.Get<core::ShopModel>();
    auto frame = std::make_shared<core::TableItem>(core::TableItem{"frame_3"});
    auto cloth = std::make_shared<core::TableItem>(core::TableItem{"cloth_2"});
    // The wanted frame_3 comes second, so taking simply the first item would fail the check.
    // Prints stay empty, which leaves print_1 without a shop item to match.
    shop->ShopTableItems.Frames = {std::make_shared<core::TableItem>(core::TableItem{"frame_1"}),
                                   frame};
    shop->ShopTableItems.Cloths = {cloth};
    std::vector<std::int64_t> chips;
    keep += h.Get<core::GamechipsCountChangedSignal>()->AddListener(
        [&](std::int64_t v) { chips.push_back(v); });
    auto document = PlayerInfo();
    // The base document has no such key, so it is added here to reach the daily bonus model. Both
    // its server and its local timestamp are expected to take this value.
    document["player_info"]["last_progressive_bonus_awarded_timestamp"] = 1699990000;
    Parse(document);

    EXPECT_EQ(updated, 1);
    auto& inventory = Inventory();
    EXPECT_EQ(inventory.ActiveCue, "CUE_106");
    EXPECT_EQ(inventory.ActiveTableItems->Cloth, "cloth_2");
    EXPECT_EQ(inventory.ActiveTableItems->Set, "set_1");
    EXPECT_EQ(inventory.Gamechips.Value(), 1500);
    EXPECT_THAT(chips, ElementsAre(1500));
    EXPECT_EQ(inventory.Gold.Value(), 40);
    EXPECT_EQ(inventory.ScratchCards.Value(), 3);
    EXPECT_EQ(inventory.PowerUps.Value(), 7);
    EXPECT_THAT(inventory.Cues, ElementsAre("CUE_106", "CUE_3"));
    EXPECT_THAT(inventory.TableItems, ElementsAre("cloth_2", "frame_3", "print_1"));
    // Compares pointers: the actual frame has to be the shop's own item and not an equal copy.
    EXPECT_EQ(shop->ShopTableItems.ActualFrame.Value(), frame);
    EXPECT_EQ(shop->ShopTableItems.ActualCloth.Value(), cloth);
    EXPECT_EQ(shop->ShopTableItems.ActualPrint.Value(), nullptr) << "no such print";
    EXPECT_EQ(h.Player().PlayerSocialModel().Country, "PL");

    auto& gameplay = h.Player().PlayerGameplayModel();
    EXPECT_EQ(gameplay.BallsPotted, 812);
    EXPECT_EQ(gameplay.HighestBreak, 97);
    EXPECT_EQ(gameplay.TotalPlayTime, 36000);
    EXPECT_EQ(gameplay.TotalCoinsWon, 25000);
    EXPECT_EQ(gameplay.LastCoinsBonusTimestamp, 1700000000);
    EXPECT_EQ(gameplay.GamesPlayed, 120);

    const auto& games = h.Player().GameStatisticsModel();
    // Stops the test on a wrong count, before at() below could throw for a game that is not there.
    ASSERT_EQ(games.size(), 2u);
    const auto& snooker = games.at(core::GameTypes::Snooker);
    EXPECT_EQ(snooker.Xp, 1200);
    EXPECT_EQ(snooker.Level, 7);
    EXPECT_FALSE(snooker.Locked);
    EXPECT_THAT(snooker.TablesAvailable, ElementsAre(1, 2, 3));
    // The arguments are id, level and progress. The second achievement in the document is only
    // {"id": 9}, which shows the defaults: level 0 and progress 1.
    EXPECT_THAT(snooker.UserAchievements,
                ElementsAre(core::AchievementModel(4, 2, 30), core::AchievementModel(9, 0, 1)));
    EXPECT_EQ(snooker.GamesWon, 40);
    EXPECT_EQ(snooker.GamesPlayed, 70);
    EXPECT_EQ(snooker.TournamentsWon, 2);
    EXPECT_EQ(snooker.TournamentsPlayed, 5);
    EXPECT_EQ(snooker.DailyWonCoins, 300);
    EXPECT_TRUE(games.at(core::GameTypes::Billiard8).Locked);

    auto bonus = h.Get<core::DailyBonusModel>();
    EXPECT_EQ(bonus->LastProgressiveBonusAwardedTimestamp, 1699990000);
    EXPECT_EQ(bonus->LocalLastProgressiveBonusAwardedTimestamp, 1699990000);
    EXPECT_EQ(h.Get<core::ServerTimeModel>()->Timestamp(), 1700000500);
}

TEST_F(PlayerInfoParserTest, TheServerTimeIsSetAfterTheUpdateListenersRan) {
    auto clock = h.Get<core::ServerTimeModel>();
    // A known old time, so the listener can tell whether the clock has moved. It has to see 100
    // during the announcement, and only afterwards does the clock show the document's 1700000500.
    // Code that listens to the update signal and reads the clock therefore gets the earlier time.
    clock->SetTimestamp(100);
    std::int64_t seen = 0;
    keep += h.Get<core::PlayerInfoUpdatedSignal>()->AddListener([&] { seen = clock->Timestamp(); });
    Parse(PlayerInfo());
    EXPECT_EQ(seen, 100);
    EXPECT_EQ(clock->Timestamp(), 1700000500);
}

TEST_F(PlayerInfoParserTest, OptionalListsAndStatisticsAreKeptWhenAbsent) {
    Parse(PlayerInfo());
    auto document = PlayerInfo();
    document.erase("player_cues");
    document.erase("player_table_items");
    document.erase("games");
    document.erase("social");
    document.erase("server_timestamp");
    // A changed balance proves that the shortened document was accepted. Without it, the kept
    // lists below could just as well come from a document that was refused as a whole.
    document["player_info"]["coins"] = 10;
    Parse(document);
    EXPECT_EQ(Inventory().Gamechips.Value(), 10);
    EXPECT_THAT(Inventory().Cues, ElementsAre("CUE_106", "CUE_3"));
    EXPECT_EQ(Inventory().TableItems.size(), 3u);
    EXPECT_EQ(h.Player().GameStatisticsModel().size(), 2u);
    EXPECT_EQ(h.Player().PlayerSocialModel().Country, "PL");

    struct Case {
        Json cues;
        std::vector<std::string> expected;
    };
    // A list that is present replaces the old one, even when it is empty, unlike an absent one.
    // Entries that are not strings are dropped without refusing the document, so 7 and null vanish
    // and the two cues keep their order.
    const Case cases[] = {
        {Json::array(), {}},
        {Json::array({"CUE_1", 7, "CUE_2", nullptr}), {"CUE_1", "CUE_2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cues.dump());
        document["player_cues"] = c.cues;
        Parse(document);
        EXPECT_EQ(Inventory().Cues, c.expected);
    }
}

TEST_F(PlayerInfoParserTest, BothFormsOfTheGameListFillAlikeAndTheLaterOfTwoEntriesWins) {
    auto document = PlayerInfo();
    Parse(document);
    // A copy of the map and not a reference, so the clear() below leaves it intact for the
    // comparison.
    const auto flat = h.Player().GameStatisticsModel();

    auto nested = PlayerInfo();
    nested["games"] = {{"games", PlayerInfo()["games"]}};
    // Absent statistics are kept from the previous parse, so without clearing, the old entries
    // would pass the checks even if the nested form were ignored.
    h.Player().GameStatisticsModel().clear();
    Parse(nested);
    ASSERT_EQ(h.Player().GameStatisticsModel().size(), flat.size());
    EXPECT_EQ(h.Player().GameStatisticsModel().at(core::GameTypes::Snooker).UserAchievements,
              flat.at(core::GameTypes::Snooker).UserAchievements);

    // A number for "locked" is not locked; two snooker entries: the later one; an unknown id.
    auto twice = PlayerInfo();
    // Copies the entry, so the changes apply only to the one appended. The list ends up as
    // snooker, pool8, snooker, carrom.
    auto later = twice["games"][0];
    later["xp"] = 9999;
    later["locked"] = 1;
    twice["games"].push_back(later);
    auto unknown = twice["games"][1];
    unknown["game_id"] = "carrom";
    twice["games"].push_back(unknown);
    Parse(twice);
    const auto& games = h.Player().GameStatisticsModel();
    // Four entries give three keys: the two snooker entries share one, and carrom is filed under
    // Undefined instead of being dropped.
    EXPECT_EQ(games.size(), 3u);
    EXPECT_EQ(games.at(core::GameTypes::Snooker).Xp, 9999);
    EXPECT_FALSE(games.at(core::GameTypes::Snooker).Locked);
    EXPECT_EQ(games.count(core::GameTypes::Undefined), 1u);
    EXPECT_EQ(updated, 3);
}

// A document failing its checks changes nothing and announces nothing; the log names the value.
TEST_F(PlayerInfoParserTest, AMissingOrMistypedValueChangesNothing) {
    // Sets the values that have to survive all the cases below: 1500 coins, CUE_106, two cues and
    // the time 1700000500.
    Parse(PlayerInfo());
    const std::vector<std::string> required = {
        "active_cue",      "coins",
        "gift_points",     "scratch_cards_amount",
        "tricks",          "balls_potted",
        "highest_break",   "total_play_time",
        "total_won_coins", "last_coins_bonus_awarded_timestamp",
        "games_played"};
    struct Case {
        std::string logged;
        std::function<void(Json&)> spoil;
    };
    std::vector<Case> cases;
    for (const auto& key : required) {
        // The key is captured by value because the function runs later, when this loop and its
        // variable are gone.
        cases.push_back({"player_info." + key, [key](Json& d) { d["player_info"].erase(key); }});
    }
    for (const char* key : {"active_cloth", "active_frame", "active_print", "active_set"}) {
        cases.push_back({std::string("player_info.active_table_items.") + key,
                         [key](Json& d) { d["player_info"]["active_table_items"].erase(key); }});
    }
    // Each entry pairs the path expected in the log with the change that causes it. Indexes count
    // from zero, so games[0].user_achievements[1] is the second achievement of the first game. For
    // a broken achievement the path stops at the list entry, while for statistics it goes on to
    // the missing key.
    const std::vector<Case> mistyped = {
        {"player_info", [](Json& d) { d.erase("player_info"); }},
        {"player_info", [](Json& d) { d["player_info"] = Json::array(); }},
        {"player_info.coins", [](Json& d) { d["player_info"]["coins"] = "1500"; }},
        {"player_info.active_cue", [](Json& d) { d["player_info"]["active_cue"] = 106; }},
        {"player_info.active_table_items",
         [](Json& d) { d["player_info"]["active_table_items"] = {1}; }},
        {"player_cues",
         [](Json& d) {
             // A list of key-value pairs becomes an object, so the parser meets {"a": 1} where it
             // expects a list of cues.
             d["player_cues"] = {{"a", 1}};
         }},
        {"social", [](Json& d) { d["social"] = Json::array({"PL"}); }},
        {"social.country", [](Json& d) { d["social"]["country"] = 48; }},
        {"games", [](Json& d) { d["games"] = 5; }},
        {"games[0].stats.daily_won_coins",
         [](Json& d) { d["games"][0]["stats"].erase("daily_won_coins"); }},
        {"games[1].locked", [](Json& d) { d["games"][1].erase("locked"); }},
        {"games[0].user_achievements[1]",
         [](Json& d) { d["games"][0]["user_achievements"][1].erase("id"); }},
        {"games.games",
         [](Json& d) {
             // An object under games is taken as the nested form, so the complaint is about the
             // inner value and its path has two parts.
             d["games"] = {{"games", "none"}};
         }},
        {"server_timestamp", [](Json& d) { d["server_timestamp"] = "now"; }},
    };
    cases.insert(cases.end(), mistyped.begin(), mistyped.end());

    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        auto document = PlayerInfo();
        // Valid values that differ from the baseline, so that even a partial write before the
        // failed check would show. They are set before the spoiling change, which must have the
        // last word: set afterwards, the 5 would overwrite the "now" of the server_timestamp case,
        // and the coins would bring an erased player_info back.
        document["player_info"]["coins"] = 1;
        document["player_info"]["active_cue"] = "CUE_NEW";
        document["player_cues"] = {"CUE_NEW"};
        document["server_timestamp"] = 5;
        c.spoil(document);
        testing::LogCapture capture;
        Parse(document);
        // The quotes are part of the search, so a message about "player_info.coins" does not count
        // for the case that expects "player_info".
        EXPECT_TRUE(capture.Contains("\"" + c.logged + "\"")) << capture.Text();
        EXPECT_EQ(Inventory().Gamechips.Value(), 1500);
        EXPECT_EQ(Inventory().ActiveCue, "CUE_106");
        EXPECT_THAT(Inventory().Cues, ElementsAre("CUE_106", "CUE_3"));
        EXPECT_EQ(h.Get<core::ServerTimeModel>()->Timestamp(), 1700000500);
    }
    // Only the baseline parse was announced.
    EXPECT_EQ(updated, 1);
}

TEST_F(PlayerInfoParserTest, ThePortalKeepsItsOwnBalances) {
    Parse(PlayerInfo());
    // This flag is static and shared by all tests in the process, so it is set back right after
    // the parse, ahead of the checks. While it is set, coins and gift_points may be missing,
    // although the test above shows that either absence otherwise refuses the document.
    core::WebGLIntegrationModel::IsZentrig.SetValue(true);
    auto document = PlayerInfo();
    document["player_info"].erase("coins");
    document["player_info"].erase("gift_points");
    document["player_info"]["tricks"] = 1;
    Parse(document);
    core::WebGLIntegrationModel::IsZentrig.SetValue(false);
    EXPECT_EQ(updated, 2);
    // The new value shows that the document was applied, so the two balances below were kept on
    // purpose and not because of a refusal.
    EXPECT_EQ(Inventory().PowerUps.Value(), 1);
    EXPECT_EQ(Inventory().Gamechips.Value(), 1500);
    EXPECT_EQ(Inventory().Gold.Value(), 40);
}

TEST_F(PlayerInfoParserTest, AProfileReplyWithoutUserIdIsTheOwnInfo) {
    auto own = PlayerInfo();
    own["player_info"]["coins"] = 77;
    // The missing user_id alone decides the route. This reply updates the player's own models and
    // announces no profile, while the one with user_id 4242 further down does the reverse.
    h.Dispatch<core::OnGetPlayerProfileSignal>(own.dump());
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(Inventory().Gamechips.Value(), 77);
    EXPECT_THAT(profiles, IsEmpty());

    h.Dispatch<core::OnGetPlayerProfileSignal>(Profile().dump());
    EXPECT_EQ(updated, 1);
    ASSERT_EQ(profiles.size(), 1u);
    const auto& profile = *profiles[0];
    EXPECT_EQ(profile.UserID, 4242);
    EXPECT_EQ(profile.Coins, 900);
    EXPECT_EQ(profile.TotalWonCoins, 5000);
    EXPECT_EQ(profile.ActuallCue, "CUE_9");
    EXPECT_EQ(profile.HighestBreak, 55);
    EXPECT_THAT(profile.Cues, ElementsAre("CUE_9", "CUE_1"));
    EXPECT_EQ(profile.Nick, "Rex");
    EXPECT_EQ(profile.AvatarUrl, "http://pic");
    EXPECT_EQ(profile.Country, "DE");
    const auto& snooker = profile.gamesStatistics.at(core::GameTypes::Snooker);
    EXPECT_EQ(snooker.GamesWon, 3);
    EXPECT_EQ(snooker.GamesPlayed, 9);
    // The tournaments_won and tournaments_played values of the reply arrive here as cups.
    EXPECT_EQ(snooker.CupsWon, 1);
    EXPECT_EQ(snooker.CupsPlayed, 2);
    EXPECT_EQ(snooker.DailyWinnings, 15);
    EXPECT_EQ(snooker.Level, 2);
    EXPECT_EQ(snooker.Xp, 80);
    // The reply gives no level for this achievement, so it becomes 0, while the progress of 4 is
    // taken over.
    EXPECT_THAT(snooker.UserAchievements, ElementsAre(core::AchievementModel(1, 0, 4)));
    EXPECT_EQ(Inventory().Gamechips.Value(), 77) << "another player's profile is not ours";

    h.Dispatch<core::OnGetPlayerProfileSignal>(Profile().dump());
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_NE(profiles[0], profiles[1]) << "a new model each time";
}

TEST_F(PlayerInfoParserTest, AProfileFailingItsChecksIsNotAnnounced) {
    const std::vector<std::pair<std::string, std::function<void(Json&)>>> cases = {
        {"player_info.coins", [](Json& d) { d["player_info"].erase("coins"); }},
        {"social.social",
         [](Json& d) {
             // One level short: the inner social object is missing, so the path in the log names
             // it and not nick.
             d["social"] = {{"nick", "Rex"}};
         }},
        {"social.social.img_url", [](Json& d) { d["social"]["social"].erase("img_url"); }},
        {"games", [](Json& d) { d["games"] = d["games"]["games"]; }},
        {"games.games[0].stats", [](Json& d) { d["games"]["games"][0].erase("stats"); }},
        {"user_id", [](Json& d) { d["user_id"] = "4242"; }},
    };
    // Every case starts from a new valid profile, so exactly one thing is wrong each time. The
    // flat game list that suits the player's own info is refused here. A user_id of the wrong type
    // is refused too and does not turn the reply into own info, which is why no update may be
    // counted after the loop.
    for (const auto& [logged, spoil] : cases) {
        SCOPED_TRACE(logged);
        auto document = Profile();
        spoil(document);
        testing::LogCapture capture;
        h.Dispatch<core::OnGetPlayerProfileSignal>(document.dump());
        EXPECT_TRUE(capture.Contains("\"" + logged + "\"")) << capture.Text();
    }
    EXPECT_THAT(profiles, IsEmpty());
    EXPECT_EQ(updated, 0);

    // Without the optional cue list the profile has none.
    auto noCues = Profile();
    noCues.erase("player_cues");
    // Also proves that the listener still works, so the empty list above really means that nothing
    // was announced.
    h.Dispatch<core::OnGetPlayerProfileSignal>(noCues.dump());
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_THAT(profiles[0]->Cues, IsEmpty());
}

}  // namespace
}  // namespace baize::session
