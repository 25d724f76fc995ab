/*
 * Feeds server messages into the session's reply commands and checks what they leave behind in the
 * models, the window stack, the notification queue, the emitted signals and the log. A message
 * enters either through gamestate->Route under its wire name, or by dispatching the matching
 * signal with the raw JSON text. The fixture subscribes its listeners in the constructor, before
 * any message goes out, and the tests then read the collected results, statuses and closings.
 * Tests that route find_game must call LobbyFindGame first. Rejected messages are checked from two
 * sides: the state stays as it was, and a log line gives the reason.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RequestsClient.h"
#include "core/lobby/FindGameSuccessData.h"
#include "core/models/AvatarCacheModel.h"
#include "core/models/ConfigModel.h"
#include "core/models/ExtrasModel.h"
#include "core/models/PendingAchievementsModel.h"
#include "core/models/PlayerFriendsModel.h"
#include "core/models/PlayerGameplayModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/PlayerInventoryModel.h"
#include "core/models/PlayerProfileModel.h"
#include "core/models/ServerTimeModel.h"
#include "core/models/TableConnectionModel.h"
#include "core/services/IFindGameService.h"
#include "core/signals/MatchmakingSignals.h"
#include "core/signals/ParsedResultSignals.h"
#include "core/signals/RewardSignals.h"
#include "core/signals/ServerReplySignals.h"
#include "core/signals/SessionSignals.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "core/state/ChangeStateSignal.h"
#include "engine/ui/Selectable.h"
#include "inject/ICommandBinder.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "shell/notifications/LobbyNotificationManagerModel.h"
#include "shell/windows/WindowManagerModel.h"
#include "support/LogCapture.h"

namespace baize::session::requests {
namespace {

using core::AppStates;
using core::AppTransitions;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A complete challenge that can start from the lobby. Its stake, table_id 2, is the one the
// fixture gives a table configuration, so changing it to 3 is enough to make the challenge fail.
// The failing cases further down alter or drop one field of this text at a time.
constexpr const char* kChallenge =
    R"({"opponent_id":7,"location_id":"table.42","game_id":"pool8","table_id":2})";

class SessionRepliesTest : public RequestsClient {
protected:
    // The prize of 900 marks the configuration of pool8 at stake 2, so a test can tell that
    // exactly this entry was copied to the table.
    SessionRepliesTest() {
        Get<core::ConfigModel>()->TableConfigs[core::GameTypes::Billiard8].TableConfigs[2].Prize =
            900;
        // The data is copied out of the shared pointer, so the later checks do not depend on what
        // happens to the dispatched object.
        found = Get<core::FindGameSuccessSignal>()->AddListener(
            [this](std::shared_ptr<lobby::FindGameSuccessData> d) { results.push_back(*d); });
        // Searching and fail are written to the same list, which lets a test check their relative
        // order as well as their number.
        searching = Get<core::FindGameSearchingSignal>()->AddListener(
            [this] { statuses.push_back("searching"); });
        failed =
            Get<core::FindGameFailSignal>()->AddListener([this] { statuses.push_back("fail"); });
        closed = Get<core::CloseAllWindowsSignal>()->AddListener([this] { ++closings; });
    }

    core::AppStateModel& App() { return *Get<core::AppStateModel>(); }
    core::TableConnectionModel& Table() { return *Get<core::TableConnectionModel>(); }
    core::PlayerGamestateModel& Player() { return *Get<core::PlayerGamestateModel>(); }
    // Counts the command runs that have started and not yet finished. A challenge that waits for
    // its opponent's profile shows up here as 1, and falls back to 0 once the profile has arrived.
    std::size_t Pending() {
        return inject::Context::FirstContext()->GetCommandBinder().PendingRuns();
    }
    // Applies the transitions one by one, each from the state the one before it left, so the order
    // in the list matters.
    void Fire(std::initializer_list<AppTransitions> transitions) {
        for (auto t : transitions) {
            App().FSM().ChangeState(t);
        }
    }
    // Plays the arrival of a loaded profile. Without pool8Xp the Billiard8 entry is left out
    // altogether rather than set to zero. Snooker is given 1 in both cases, so a command that read
    // the statistics of the wrong game would show 1 instead of the expected value.
    void Profile(int userId, std::optional<int> pool8Xp) {
        auto profile = std::make_shared<core::PlayerProfileModel>();
        profile->UserID = userId;
        if (pool8Xp) {
            profile->gamesStatistics[core::GameTypes::Billiard8].Xp = *pool8Xp;
        }
        profile->gamesStatistics[core::GameTypes::Snooker].Xp = 1;
        Get<core::LoadedPlayerProfileSignal>()->Dispatch(profile);
    }
    // Puts the friend under its own id, the key by which a challenge's opponent_id can find the
    // nickname and country.
    void AddFriend(int id, const char* nick, const char* country) {
        auto model = std::make_shared<core::FriendSocialModel>();
        model->ID = id;
        model->Nickname = nick;
        model->Country = country;
        model->AvatarURL = "https://img.example/7.png";
        Get<core::PlayerFriendsModel>()->PlayingFriends[id] = model;
    }

    // The matching screen's first use of the lobby's service registers "find_game".
    void LobbyFindGame() {
        // The context is kept in a member so that it outlives this call. The Get after it is made
        // only for its side effect, and its result is dropped.
        lobby = std::make_unique<LobbyContext>();
        lobby->GetInjector().Get<core::IFindGameService>();
    }

    // A push whose name the player service registers: dispatched on its signal.
    template <class S>
    void Push(const std::string& text) {
        Get<S>()->Dispatch(text);
    }

    // Null until LobbyFindGame runs; tests that do not route find_game leave it that way.
    std::unique_ptr<LobbyContext> lobby;
    std::vector<lobby::FindGameSuccessData> results;
    std::vector<std::string> statuses;
    int closings = 0;
    // The listeners capture this, so their connections are held by the fixture itself and not by
    // anything that lives longer.
    engine::Connection found;
    engine::Connection searching;
    engine::Connection failed;
    engine::Connection closed;
};

// Of the six messages, only the exact lower-case words have an effect. "Success" with a capital,
// the unlisted "waiting" and a message without a status leave no entry in either list, which is
// why two statuses and one result remain.
TEST_F(SessionRepliesTest, FindGameStatusesAreComparedExactly) {
    LobbyFindGame();
    gamestate->Route("find_game", R"({"status":"searching"})");
    gamestate->Route("find_game", R"({"status":"fail"})");
    gamestate->Route("find_game", R"({"status":"Success","opponent_id":7})");
    gamestate->Route("find_game", R"({"status":"waiting"})");
    gamestate->Route("find_game", R"({})");
    // The id 7.9 must come out as 7: the fraction is cut off, not rounded up to 8.
    gamestate->Route("find_game",
                     R"({"status":"success","opponent_id":7.9,"location_id":"table.42",)"
                     R"("opponent_name":"Bo","opponent_img_url":"https://i/7","opponent_xp":1200,)"
                     R"("opponent_country":"SE"})");
    EXPECT_THAT(statuses, ElementsAre("searching", "fail"));
    // Stops the test here if the list is empty, because results[0] below would then read past its
    // end.
    ASSERT_EQ(results.size(), 1u);
    const auto& r = results[0];
    EXPECT_EQ(r.UserID, 7);
    EXPECT_EQ(r.Location, "table.42");
    EXPECT_EQ(r.Nickname, "Bo");
    EXPECT_EQ(r.ImgUrl, "https://i/7");
    EXPECT_EQ(r.Xp, 1200);
    EXPECT_EQ(r.Country, "SE");
}

// Follows one challenge through its two stages. The message itself moves the state, fills in the
// table and asks for the opponent's profile; nickname, country and experience are checked only
// after that profile has come in, and the same arrival closes the windows.
TEST_F(SessionRepliesTest, AChallengeWritesTheTableAtOnceAndTheOpponentWithItsProfile) {
    AddFriend(7, "Bo", "SE");
    Fire({AppTransitions::GO_TO_LOBBY});
    // Both stay empty unless the listener runs, so the comparisons below also prove that the state
    // change was signalled. The values are taken inside the listener because the table has to be
    // filled in before the signal goes out: whoever reacts to the new state reads the location and
    // match type straight away.
    std::optional<std::string> locationAtChange;
    std::optional<core::MatchTypes> matchAtChange;
    auto change = Get<core::ChangeStateSignal>()->AddListener([&](const auto&) {
        locationAtChange = Table().Location;
        matchAtChange = Table().MatchType;
    });
    // Set to true beforehand, so that the false expected below must have been written by the
    // challenge.
    Table().Reconnect = true;
    gamestate->Route("challenge", kChallenge);

    EXPECT_EQ(App().FSM().CurrentState(), AppStates::MATCHING_FRIENDS);
    EXPECT_EQ(App().CurrentGame(), core::GameTypes::Billiard8);
    EXPECT_EQ(App().RealGameType, core::RealGameTypes::Billiard8);
    EXPECT_EQ(App().CurrentStake(), 2);
    EXPECT_EQ(locationAtChange, "table.42");
    EXPECT_EQ(matchAtChange, core::MatchTypes::Challenge);
    EXPECT_EQ(Table().OpponentUserID, 7);
    // Guards the dereference on the next line. The 900 is the prize stored by the constructor for
    // stake 2, matching the table_id in the message.
    ASSERT_TRUE(Table().TableConfig.has_value());
    EXPECT_EQ(Table().TableConfig->Prize, 900);
    EXPECT_FALSE(Table().Reconnect);
    // The profile of player 7 has been requested once, and the run stays pending until it arrives.
    EXPECT_THAT(player->profiles, ElementsAre(7));
    EXPECT_EQ(Pending(), 1u);

    Profile(8, 5000);  // someone else's profile, asked for elsewhere
    // The profile of player 8 must neither fill in the 5000 nor end the wait: the run is still
    // pending and no window has been closed.
    EXPECT_EQ(Table().OpponentXp, 0);
    EXPECT_EQ(closings, 0);
    EXPECT_EQ(Pending(), 1u);

    // The experience comes from the Billiard8 statistics of this profile. Nickname and country
    // come from the friend added at the start, since the profile built here sets neither.
    Profile(7, 1234);
    EXPECT_EQ(Table().OpponentXp, 1234);
    EXPECT_EQ(Table().OpponentNick, "Bo");
    EXPECT_EQ(Table().OpponentCountry, "SE");
    // The second stage must leave alone what the first one wrote to the table.
    EXPECT_EQ(Table().Location, "table.42");
    EXPECT_EQ(Table().MatchType, core::MatchTypes::Challenge);
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(Pending(), 0u);

    Profile(7, 99);  // a later profile of the same player is no longer taken
    EXPECT_EQ(Table().OpponentXp, 1234);
    EXPECT_EQ(closings, 1);
}

// Player 7 is not among the friends here, so nickname and country fall back to fixed values, while
// the avatar is still found in the cache under the id.
TEST_F(SessionRepliesTest, AChallengeFromAStrangerShowsAnUnknownPlayerFromPoland) {
    Fire({AppTransitions::GO_TO_LOBBY});
    // The surface is only a marker address. Its deleter does nothing, because there is no real
    // object to free, and the test compares nothing but the pointer.
    auto avatar = std::shared_ptr<SDL_Surface>(reinterpret_cast<SDL_Surface*>(0x1), [](auto*) {});
    Get<core::AvatarCacheModel>()->Add(7, avatar);
    gamestate->Route("challenge", kChallenge);
    Profile(7, std::nullopt);
    EXPECT_EQ(Table().OpponentNick, "Unknown Player");
    EXPECT_EQ(Table().OpponentCountry, "PL");
    EXPECT_EQ(Table().OpponentXp, 0) << "no statistics for the game";
    EXPECT_EQ(Table().OpponentAvatarTexture, avatar);
    // Looking up the opponent must not add them as a friend, as reading a map through operator[]
    // would do by inserting an empty entry.
    EXPECT_FALSE(Get<core::PlayerFriendsModel>()->PlayingFriends.contains(7));
}

// Walks through challenges that fail because of the current state, an unknown game, an
// unconfigured stake, or a missing or mistyped field. The rule is the same for each: no state
// change, no write to the table, no profile request and no pending run, just a log line with the
// reason.
TEST_F(SessionRepliesTest, AChallengeThatCannotStartChangesNothing) {
    struct Case {
        const char* what;
        // Transitions fired after the logout to reach the state the challenge arrives in. An empty
        // list leaves the machine at the login.
        std::vector<AppTransitions> road;
        const char* text;
        const char* line;
    };
    const Case cases[] = {
        {"at a table",
         {AppTransitions::GO_TO_LOBBY, AppTransitions::CONNECT_TO_TABLE,
          AppTransitions::BEGIN_PLAY},
         kChallenge,
         "cannot start from state PLAYING_GAME"},
        {"at the login", {}, kChallenge, "cannot start from state LOGIN"},
        {"unknown game",
         {AppTransitions::GO_TO_LOBBY},
         R"({"opponent_id":7,"location_id":"table.42","game_id":"pool10","table_id":2})",
         "unknown \"game_id\" \"pool10\""},
        {"a stake without a table",
         {AppTransitions::GO_TO_LOBBY},
         R"({"opponent_id":7,"location_id":"table.42","game_id":"pool8","table_id":3})",
         "no table configuration for \"pool8\" at stake 3"},
        {"no opponent",
         {AppTransitions::GO_TO_LOBBY},
         R"({"location_id":"table.42","game_id":"pool8","table_id":2})",
         "\"opponent_id\" is missing"},
        {"no location",
         {AppTransitions::GO_TO_LOBBY},
         R"({"opponent_id":7,"game_id":"pool8","table_id":2})",
         "\"location_id\" is missing"},
        {"no game",
         {AppTransitions::GO_TO_LOBBY},
         R"({"opponent_id":7,"location_id":"table.42","table_id":2})",
         "\"game_id\" is missing"},
        {"no stake",
         {AppTransitions::GO_TO_LOBBY},
         R"({"opponent_id":7,"location_id":"table.42","game_id":"pool8"})",
         "\"table_id\" is missing"},
        {"a text for the opponent",
         {AppTransitions::GO_TO_LOBBY},
         R"({"opponent_id":"7","location_id":"table.42","game_id":"pool8","table_id":2})",
         "\"opponent_id\" is not a number"},
        {"not an object", {AppTransitions::GO_TO_LOBBY}, "[7]", "not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case, so a line logged by an earlier one cannot satisfy the
        // check.
        testing::LogCapture capture;
        // Logging out first gives each road the same starting point, whatever state the case
        // before it ended in.
        Fire({AppTransitions::LOGOUT});
        for (auto t : c.road) {
            Fire({t});
        }
        // Read after the road has been taken, so the comparison below shows the effect of the
        // message alone.
        const AppStates before = App().FSM().CurrentState();
        // These starting values differ from what the messages carry, for instance stake 1 against
        // 2 or 3 and opponent 0 against 7. A partial write before the rejection would therefore be
        // noticed.
        Table().Location.reset();
        Table().OpponentUserID = 0;
        App().SetCurrentStake(1);
        gamestate->Route("challenge", c.text);
        EXPECT_EQ(App().FSM().CurrentState(), before);
        EXPECT_EQ(App().CurrentStake(), 1);
        EXPECT_FALSE(Table().Location.has_value());
        EXPECT_EQ(Table().OpponentUserID, 0);
        EXPECT_THAT(player->profiles, IsEmpty());
        EXPECT_EQ(Pending(), 0u);
        // The command's name and the reason are looked up separately, which leaves the wording
        // between them open.
        EXPECT_TRUE(capture.Contains(std::string("OnChallengeMessageCommand: "))) << c.line;
        EXPECT_TRUE(capture.Contains(c.line)) << capture.Text();
    }
}

// Granted achievements are stored per game and the checked flag is cleared, so that the next check
// takes place and finds them.
TEST_F(SessionRepliesTest, GrantedAchievementsWaitForTheNextCheck) {
    auto& pending = *Get<core::PendingAchievementsModel>();
    // Starts as true, because only then does the false at the end show that the push cleared it.
    pending.AchievementsChecked = true;
    Push<core::OnAchievementsGrantedMessageSignal>(
        R"({"game_id":"snooker","user_achievements":[{"id":4,"level":2,"progress":30},)"
        R"({"id":9},{"id":11,"level":1}]})");
    ASSERT_TRUE(pending.HasPendingAchievements(core::GameTypes::Snooker));
    // Level and progress are optional and default to 0 and 1. Id 9 comes with neither and becomes
    // (9, 0, 1); id 11 brings only its level and becomes (11, 1, 1).
    EXPECT_THAT(pending.GetPendingAchievements(core::GameTypes::Snooker),
                ElementsAre(core::AchievementModel(4, 2, 30), core::AchievementModel(9, 0, 1),
                            core::AchievementModel(11, 1, 1)));
    EXPECT_FALSE(pending.AchievementsChecked);
}

// A push is taken as a whole or not at all. In the first text the entry with id 4 is valid, but
// the one after it has no id, so id 4 must not be stored either.
TEST_F(SessionRepliesTest, BadAchievementPushesAddNone) {
    auto& pending = *Get<core::PendingAchievementsModel>();
    pending.AchievementsChecked = true;
    for (const char* text : {R"({"game_id":"snooker","user_achievements":[{"id":4},{"level":2}]})",
                             R"({"game_id":"pool10","user_achievements":[{"id":4}]})",
                             R"({"user_achievements":[{"id":4}]})", R"({"game_id":"snooker"})"}) {
        SCOPED_TRACE(text);
        testing::LogCapture capture;
        Push<core::OnAchievementsGrantedMessageSignal>(text);
        EXPECT_TRUE(capture.Contains("OnAchievementsGrantedMessageCommand: "));
    }
    // Checked once after the loop, which covers all the pushes together: nothing was stored for
    // snooker and the flag kept its value.
    EXPECT_FALSE(pending.HasPendingAchievements(core::GameTypes::Snooker));
    EXPECT_TRUE(pending.AchievementsChecked);
}

// The raw text is logged for both pushes, but the language signal goes out only for the one with
// the "language" key. The "lang" key of the second does not count as one.
TEST_F(SessionRepliesTest, ALanguagePushSwitchesOnlyWhenItNamesOne) {
    testing::LogCapture capture;
    std::vector<std::string> languages;
    auto c = Get<core::ChangeLanguageSignal>()->AddListener(
        [&](const std::string& l) { languages.push_back(l); });
    Push<core::OnChangeLanguageMessageSignal>(R"({"language":"pl_PL"})");
    Push<core::OnChangeLanguageMessageSignal>(R"({"lang":"de_DE"})");
    EXPECT_THAT(languages, ElementsAre("pl_PL"));
    EXPECT_TRUE(capture.Contains(R"(ChangeLanguageFromServer: {"language":"pl_PL"})"));
    EXPECT_TRUE(capture.Contains(R"(ChangeLanguageFromServer: {"lang":"de_DE"})"));
}

// The prize has to be a JSON number. A message without the key and one with the text "300" leave
// the offer hidden; the number 300 shows it and is stored as the prize.
TEST_F(SessionRepliesTest, TheWarmupBonusIsOfferedWithItsPrizeOnlyWhenThereIsOne) {
    auto& extras = Player().ExtrasModel();
    Push<core::OnWarmupBonusGrantedSignal>(R"({"other":1})");
    Push<core::OnWarmupBonusGrantedSignal>(R"({"first_match_prize":"300"})");
    EXPECT_FALSE(extras.ShouldShowWarmupBonus);
    Push<core::OnWarmupBonusGrantedSignal>(R"({"first_match_prize":300})");
    EXPECT_TRUE(extras.ShouldShowWarmupBonus);
    EXPECT_EQ(extras.FirstMatchPrize, 300);
}

// The timestamps are taken over even without a status, but the balance and the claimed signal
// depend on one. What counts is that the key is present, not its value: false and null credit the
// coins just as "ok" does.
TEST_F(SessionRepliesTest, FreeCoinsSetTheBalanceOnlyWithAStatus) {
    int claimed = 0;
    auto c = Get<core::GamechipsBonusClaimedSignal>()->AddListener([&] { ++claimed; });
    Get<core::BonusCoinsClaimResponseSignal>()->Dispatch(
        R"({"player_info":{"last_coins_bonus_awarded_timestamp":1700000100,"coins":500},)"
        R"("server_timestamp":1700000200})");
    EXPECT_EQ(Player().PlayerGameplayModel().LastCoinsBonusTimestamp, 1700000100);
    EXPECT_EQ(Get<core::ServerTimeModel>()->Timestamp(), 1700000200);
    EXPECT_EQ(Player().PlayerInventoryModel().Gamechips.Value(), 0);
    EXPECT_EQ(claimed, 0);
    for (const char* status : {R"("ok")", "false", "null"}) {
        SCOPED_TRACE(status);
        // Put back to 1 on each pass, so that the 500 must have been written by this very message
        // and not by the one before.
        Player().PlayerInventoryModel().Gamechips.SetValue(1);
        Get<core::BonusCoinsClaimResponseSignal>()->Dispatch(
            std::string(R"({"player_info":{"last_coins_bonus_awarded_timestamp":1700001800,)") +
            R"("coins":500},"server_timestamp":1700001801,"status":)" + status + "}");
        EXPECT_EQ(Player().PlayerInventoryModel().Gamechips.Value(), 500);
    }
    // One signal for each of the three statuses; the first message, which had none, added nothing.
    EXPECT_EQ(claimed, 3);
    EXPECT_EQ(Get<core::ServerTimeModel>()->Timestamp(), 1700001801);
}

// Sends messages that lack a required key, have a value of the wrong type or are not a JSON object
// at all. Each must log its command and the reason, and the models are checked together after the
// loop.
TEST_F(SessionRepliesTest, MissingRequiredKeysChangeNothing) {
    struct Case {
        const char* message;
        const char* text;
        const char* line;
    };
    // The first six entries drop one key at a time from an otherwise complete find_game success,
    // so each required key is tested on its own. Nested keys are reported with their path, as in
    // player_info.coins.
    const Case cases[] = {
        {"find_game",
         R"({"status":"success","location_id":"t","opponent_name":"B",)"
         R"("opponent_img_url":"","opponent_xp":1,"opponent_country":"SE"})",
         "OnFindGameMessageCommand: \"opponent_id\" is missing"},
        {"find_game",
         R"({"status":"success","opponent_id":7,"opponent_name":"B",)"
         R"("opponent_img_url":"","opponent_xp":1,"opponent_country":"SE"})",
         "OnFindGameMessageCommand: \"location_id\" is missing"},
        {"find_game",
         R"({"status":"success","opponent_id":7,"location_id":"t",)"
         R"("opponent_img_url":"","opponent_xp":1,"opponent_country":"SE"})",
         "OnFindGameMessageCommand: \"opponent_name\" is missing"},
        {"find_game",
         R"({"status":"success","opponent_id":7,"location_id":"t",)"
         R"("opponent_name":"B","opponent_xp":1,"opponent_country":"SE"})",
         "OnFindGameMessageCommand: \"opponent_img_url\" is missing"},
        {"find_game",
         R"({"status":"success","opponent_id":7,"location_id":"t",)"
         R"("opponent_name":"B","opponent_img_url":"","opponent_country":"SE"})",
         "OnFindGameMessageCommand: \"opponent_xp\" is missing"},
        {"find_game",
         R"({"status":"success","opponent_id":7,"location_id":"t",)"
         R"("opponent_name":"B","opponent_img_url":"","opponent_xp":1})",
         "OnFindGameMessageCommand: \"opponent_country\" is missing"},
        {"find_game", R"({"opponent_id":7})", "OnFindGameMessageCommand: \"status\" is missing"},
        {"find_game", R"({"status":1})", "OnFindGameMessageCommand: \"status\" is not a text"},
        {"bonus_warmup_granted", R"({})",
         "OnWarmupBonusGrantedCommand: \"first_match_prize\" is missing"},
        {"bonus_warmup_granted", "[300]", "OnWarmupBonusGrantedCommand: the message is not"},
        {"collect_coins_bounus", R"({"server_timestamp":5,"status":"ok"})",
         "OnBonusCoinsClaimedCommand: \"player_info\" is missing"},
        {"collect_coins_bounus",
         R"({"player_info":{"coins":500},"server_timestamp":5,"status":"ok"})",
         "OnBonusCoinsClaimedCommand: \"player_info.last_coins_bonus_awarded_timestamp\" is "
         "missing"},
        {"collect_coins_bounus",
         R"({"player_info":{"last_coins_bonus_awarded_timestamp":4,"coins":500},"status":"ok"})",
         "OnBonusCoinsClaimedCommand: \"server_timestamp\" is missing"},
        {"collect_coins_bounus",
         R"({"player_info":{"last_coins_bonus_awarded_timestamp":4},"server_timestamp":5,)"
         R"("status":"ok"})",
         "OnBonusCoinsClaimedCommand: \"player_info.coins\" is missing"},
        {"collect_coins_bounus", "{oops", "OnBonusCoinsClaimedCommand: the message is not"},
        {"change_language", R"({"language":5})",
         "OnChangeLanguageMessageCommand: \"language\" is not a text"},
        {"accept_invite", "", "OnAcceptInviteMessageCommand: the message is not a JSON object"},
    };
    // Without the lobby's service there would be no handler for find_game, and its expected log
    // lines could not appear.
    LobbyFindGame();
    // The starting values 1 and 3 differ from the 500 coins and the server time 5 in the messages,
    // so any write would be visible afterwards.
    Player().PlayerInventoryModel().Gamechips.SetValue(1);
    Get<core::ServerTimeModel>()->SetTimestamp(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        testing::LogCapture capture;
        const std::string message = c.message;
        // Three of the names are delivered by dispatching their signals directly; the others go
        // through Route by name.
        if (message == "collect_coins_bounus") {
            Get<core::BonusCoinsClaimResponseSignal>()->Dispatch(c.text);
        } else if (message == "bonus_warmup_granted") {
            Push<core::OnWarmupBonusGrantedSignal>(c.text);
        } else if (message == "change_language") {
            Push<core::OnChangeLanguageMessageSignal>(c.text);
        } else {
            gamestate->Route(c.message, c.text);
        }
        EXPECT_TRUE(capture.Contains(c.line)) << capture.Text();
    }
    EXPECT_THAT(results, IsEmpty());
    EXPECT_THAT(statuses, IsEmpty());
    EXPECT_FALSE(Player().ExtrasModel().ShouldShowWarmupBonus);
    EXPECT_EQ(Player().PlayerInventoryModel().Gamechips.Value(), 1);
    // One of the cases carries both timestamps and lacks only the coins. Nothing may be stored
    // from it either, so all required keys have to be read before the first write.
    EXPECT_EQ(Player().PlayerGameplayModel().LastCoinsBonusTimestamp, 0);
    EXPECT_EQ(Get<core::ServerTimeModel>()->Timestamp(), 3);
    EXPECT_EQ(Get<shell::WindowManagerModel>()->Count(), 0);
}

// Removes each key of a complete invitation in turn and expects a rejection that names it. Only
// the untouched invitation reaches the queue.
TEST_F(SessionRepliesTest, AFriendsInvitationWaitsInTheLobbysQueueWhenItIsComplete) {
    auto queue = Get<shell::LobbyNotificationManagerModel>();
    // A list made up solely of pairs that begin with a string becomes a JSON object. Keys are
    // matched literally, so oponent_id with a single p has to stay spelled as it is next to the
    // opponent_ keys.
    const nlohmann::json full = {{"game_id", "snooker"},
                                 {"oponent_id", 7},
                                 {"opponent_uid", "fb-7"},
                                 {"opponent_name", "Bo"},
                                 {"opponent_img_url", "https://i/7"},
                                 {"invitation_id", "inv-1"}};
    for (const auto& [key, value] : full.items()) {
        SCOPED_TRACE(key);
        testing::LogCapture capture;
        // Erases from a copy, because the complete message is still being iterated over and is
        // sent intact at the end.
        auto partial = full;
        partial.erase(key);
        gamestate->Route("invite_oponent", partial.dump());
        EXPECT_TRUE(capture.Contains("OnInviteOponentMessageCommand: ")) << capture.Text();
        EXPECT_TRUE(capture.Contains(key)) << capture.Text();
    }
    auto unknown = full;
    unknown["game_id"] = "darts";
    gamestate->Route("invite_oponent", unknown.dump());
    gamestate->Route("invite_oponent", "[]");
    // Eight messages have been turned down by now: six with a key removed, one with an unknown
    // game and one that is an array.
    EXPECT_EQ(queue->Count(), 0);
    // Shows that the queue does accept an invitation, so the zero above is the result of the
    // rejections.
    gamestate->Route("invite_oponent", full.dump());
    EXPECT_EQ(queue->Count(), 1);
}

// An answer without an error is logged and opens nothing. One with an "error" key opens a modal
// window, and the command's run stays pending until its button is clicked.
TEST_F(SessionRepliesTest, AnAcceptedInvitationOnlyLogsUnlessTheServerRefusedIt) {
    testing::LogCapture capture;
    auto stack = Get<shell::WindowManagerModel>();
    gamestate->Route("accept_invite", R"({"status":"ok"})");
    EXPECT_TRUE(capture.Contains(R"(OnAcceptInviteMessageCommand: {"status":"ok"})"));
    EXPECT_EQ(stack->Count(), 0);
    EXPECT_EQ(Pending(), 0u);

    gamestate->Route("accept_invite", R"({"error":"expired"})");
    // Without a window there would be no top object to search, so the test stops here if none was
    // opened.
    ASSERT_EQ(stack->Count(), 1);
    EXPECT_EQ(stack->CurrentActiveWindow(), shell::Window::MODAL);
    std::vector<std::string> keys;
    for (auto* text :
         stack->TopObject()->GetComponentsInChildren<shell::VocabularyTextSetter>(true)) {
        keys.push_back(text->IDS());
    }
    // The first key belongs to the message and the second to the button.
    EXPECT_THAT(keys, ElementsAre("IDS_CHALLANGE_UNSUCCESSFUL", "IDS_OK"));
    auto buttons = stack->TopObject()->GetComponentsInChildren<engine::Button>(true);
    ASSERT_EQ(buttons.size(), 1u);
    // The run waits for the click while the window is open, and the application state does not
    // move.
    EXPECT_EQ(Pending(), 1u);
    EXPECT_EQ(App().FSM().CurrentState(), AppStates::LOGIN);
    // Frames are run before and after the click to give the window time to finish opening and
    // closing.
    driver.RunFrames(20);
    buttons[0]->OnClick().Invoke();
    driver.RunFrames(20);
    EXPECT_EQ(Pending(), 0u);
    EXPECT_EQ(stack->Count(), 0);
}

}  // namespace
}  // namespace baize::session::requests
