/*
 * Checks the exact JSON text that the analytics event builders produce, including field order and
 * which fields are left out. The fixture boots the client root, takes the builder object from it
 * and fixes the language and device id, so the common fields can be predicted. Base spells out
 * those common fields as an open object, and a test appends the event's own fields and the closing
 * brace before comparing. The builders read login, game and application state from shared models
 * when called, so a test changes the model first and builds the record after. The last test covers
 * a text lookup that needs no client.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/time/ApplicationModel.h"
#include "core/models/ConfigModel.h"
#include "core/models/DailyBonusReward.h"
#include "core/models/LoginModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/state/AppStateModel.h"
#include "shell/ClientRootFixture.h"
#include "shell/analytics/AnalyticsDeviceId.h"
#include "shell/analytics/AnalyticsEvents.h"
#include "shell/analytics/AnalyticsStatusHelper.h"
#include "shell/analytics/IGameResultsView.h"

namespace baize::shell {
namespace {

using core::AppTransitions;

// Holds the three answers the game-status builder asks for; a test flips the flags between calls
// and passes the same object again.
struct Results final : IGameResultsView {
    bool winner = false;
    bool conceded = false;
    bool disconnected = false;
    bool IsWinner() const override { return winner; }
    bool OpponentConceded() const override { return conceded; }
    bool OpponentDisconnected() const override { return disconnected; }
};

class AnalyticsEventsTest : public testing::ClientRootFixture {
protected:
    AnalyticsEventsTest() {
        Boot();
        events = Get<AnalyticsEvents>();
        Get<common::ApplicationModel>()->Language = "en_us";
        // The id is random for a fresh store, so it is read once here and used in the expected
        // texts instead of a constant.
        deviceId = AnalyticsDeviceId::Get(preferences);
    }

    // The twelve common fields as printed, before the event's own.
    std::string Base(const std::string& name, const std::string& category, int player = 0,
                     const std::string& login = "Unknown", const std::string& osId = "linux",
                     const std::string& osVersion = "") const {
        // The object is left open: a record with no fields of its own needs just the closing
        // brace, and others need a comma first.
        return R"({"Event_name":")" + name + R"(","Event_category":")" + category +
               R"(","Player_ID":)" + std::to_string(player) +
               R"(,"Affiliate_ID":"400315","Platform_ID":"Linux","Device_category":"desktop",)"
               R"("Language_ID":"en_us","Game_ID":"ORRINDALE_V2","Login_type":")" +
               login + R"(","Device_ID":")" + deviceId + R"(","OS_ID":")" + osId +
               R"(","OS_version":")" + osVersion + R"(")";
    }

    void GoTo(std::initializer_list<AppTransitions> path) {
        // Goes through the state machine because the Game_stage and App_state fields follow its
        // current state.
        for (AppTransitions t : path) {
            Get<core::AppStateModel>()->FSM().ChangeState(t);
        }
    }

    std::shared_ptr<AnalyticsEvents> events;
    std::string deviceId;
};

TEST_F(AnalyticsEventsTest, CommonFieldsBeforeAndAfterLogin) {
    EXPECT_EQ(events->PrepareReconnectionEvent().Print(), Base("reconnection", "debug") + "}");

    auto login = Get<core::LoginModel>();
    // Login state, login type, player id and affiliate are all read when the record is built, so
    // these changes show up in the next one without a new builder.
    login->IsLoggedIn.SetValue(true);
    login->LoginType.SetValue(common::LoginTypes::GUEST);
    Get<core::PlayerGamestateModel>()->PlayerSocialModel().ID = 40213;
    Get<core::ConfigModel>()->AffiliateId = "777";
    std::string expected = Base("reconnection", "debug", 40213, "Guest") + "}";
    // Base always writes the default affiliate, so its six digits are swapped for the configured
    // value.
    expected.replace(expected.find("400315"), 6, "777");
    EXPECT_EQ(events->PrepareReconnectionEvent().Print(), expected);

    // The id of a player who is no longer logged in is not sent.
    login->IsLoggedIn.SetValue(false);
    EXPECT_NE(events->PrepareReconnectionEvent().Print().find(R"("Player_ID":0,)"),
              std::string::npos);
}

TEST_F(AnalyticsEventsTest, OperatingSystemIsSplitAtItsFirstSpace) {
    struct Case {
        const char* description;
        const char* id;
        const char* version;
    };
    // The part before the first space becomes the id in lower case, and the rest is the version
    // untouched: iPhone OS  17.2 gives iphone and OS  17.2, with the double space kept. Without a
    // space the version is empty.
    const Case cases[] = {
        {"Android OS 13 / API-33", "android", "OS 13 / API-33"},
        {"Linux", "linux", ""},
        {"Linux 6.1.0-18-amd64", "linux", "6.1.0-18-amd64"},
        {"iPhone OS  17.2", "iphone", "OS  17.2"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        device.SetOperatingSystem(c.description);
        EXPECT_EQ(events->PrepareReconnectionEvent().Print(),
                  Base("reconnection", "debug", 0, "Unknown", c.id, c.version) + "}");
    }
}

TEST_F(AnalyticsEventsTest, DeviceIdIsRandomStoredOnceAndNotTheMachineId) {
    EXPECT_EQ(deviceId.size(), 32u);
    // No position falls outside the lower-case hexadecimal digits, so all 32 characters are of
    // that kind.
    EXPECT_EQ(deviceId.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(preferences.GetString("AnalyticsDeviceID"), deviceId);
    EXPECT_EQ(AnalyticsDeviceId::Get(preferences), deviceId) << "kept, not made again";
    // Make draws a new id on its own, so it is Get with its stored value that keeps the id stable.
    EXPECT_NE(AnalyticsDeviceId::Make(), deviceId);

    // The machine identifier has the same shape as the stored id, so searching for both values
    // tells which one was sent.
    device.SetUniqueIdentifier("0123456789abcdef0123456789abcdef");
    const std::string record = events->PrepareReconnectionEvent().Print();
    EXPECT_NE(record.find(R"("Device_ID":")" + deviceId + "\""), std::string::npos);
    EXPECT_EQ(record.find(device.UniqueIdentifier()), std::string::npos);
}

TEST_F(AnalyticsEventsTest, PlayerEnteredCarriesWholeBalancesAndStatisticsByGame) {
    auto player = Get<core::PlayerGamestateModel>();
    // Above 2,147,483,647, the largest signed 32-bit value, so the balance must be carried in
    // something wider and printed without rounding.
    player->PlayerInventoryModel().Gamechips.SetValue(3'000'000'000);
    player->PlayerInventoryModel().Gold.SetValue(25);
    Get<common::ApplicationModel>()->DeviceRuns = 4;
    device.SetDeviceModel("ThinkPad X1");
    // Nothing is recorded for a game yet, so Level and XP are null instead of empty objects.
    const std::string head = Base("player_entered", "player_info");
    EXPECT_EQ(events->PreparePlayerEnteredEvent(*player).Print(),
              head + R"(,"GC_state":3000000000,"GP_state":25,"Level":null,"XP":null,)"
                     R"("Device_model":"ThinkPad X1","Device_runs":4})");

    auto& statistics = player->GameStatisticsModel();
    // Snooker is filled in first but printed second, so the printed order does not follow the
    // order of insertion.
    statistics[core::GameTypes::Snooker].Level = 7;
    statistics[core::GameTypes::Snooker].Xp = 900;
    statistics[core::GameTypes::Billiard8UK].Level = 3;
    statistics[core::GameTypes::Billiard8UK].Xp = 120;
    // A negative balance is passed on as it is, not raised to zero.
    player->PlayerInventoryModel().Gamechips.SetValue(-5);
    EXPECT_EQ(events->PreparePlayerEnteredEvent(*player).Print(),
              head + R"(,"GC_state":-5,"GP_state":25,"Level":{"Billiard8UK":3,"Snooker":7},)"
                     R"("XP":{"Billiard8UK":120,"Snooker":900},"Device_model":"ThinkPad X1",)"
                     R"("Device_runs":4})");
}

TEST_F(AnalyticsEventsTest, DebugInfoCarriesTheScreenSize) {
    device.SetScreen({1366, 768});
    EXPECT_EQ(events->PrepareDebugInfoEvent().Print(),
              Base("debug_info", "debug") + R"(,"Resolution_width":1366,"Resolution_height":768})");
}

TEST_F(AnalyticsEventsTest, GameStatusByStateAndResult) {
    Results results;
    const auto status = [&](core::GameTypes game, core::RealGameTypes real,
                            core::MatchTypes match) {
        const std::string record =
            events->PrepareGameStatusEvent(results, 100, 5000, match, "cue_basic", game, real)
                .Print();
        const std::string head = Base("game_status", "gameplay");
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; what follows the common fields is returned for comparison.
        EXPECT_EQ(record.rfind(head, 0), 0u) << record;
        return record.substr(head.size());
    };
    using core::GameTypes;
    using core::MatchTypes;
    using core::RealGameTypes;
    // Outside a match (no stage), won without a reason given: a regular win.
    results.winner = true;
    EXPECT_EQ(status(GameTypes::Billiard8, RealGameTypes::Billiard8, MatchTypes::Challenge),
              R"(,"Stake":100,"Game_type":"Billiard8","Match_type":"challenge","GC_state":5000,)"
              R"("Cue_used":"cue_basic","Win_type":"regular"})");

    // This path puts the state machine in play: the stage reads started and no Game_result is
    // written yet.
    GoTo({AppTransitions::GO_TO_LOBBY, AppTransitions::CONNECT_TO_TABLE,
          AppTransitions::BEGIN_PLAY});
    results.winner = false;
    EXPECT_EQ(status(GameTypes::Billiard8, RealGameTypes::Billiard8, MatchTypes::Regular),
              R"(,"Game_stage":"started","Stake":100,"Game_type":"Billiard8",)"
              R"("Match_type":"regular","GC_state":5000,"Cue_used":"cue_basic"})");

    GoTo({AppTransitions::END_PLAY});
    results.winner = true;
    // Both reasons are set at once to show their precedence: surrender wins here, and disconnect
    // appears when conceded is cleared below.
    results.conceded = true;
    results.disconnected = true;
    // Game_mode is written for the snooker calls, from the real game type in lower case, and left
    // out for the billiard ones.
    EXPECT_EQ(status(GameTypes::Snooker, RealGameTypes::SnookerSix, MatchTypes::Tournament),
              R"(,"Game_stage":"ended","Game_result":"won","Stake":100,"Game_type":"Snooker",)"
              R"("Match_type":"tournament","GC_state":5000,"Cue_used":"cue_basic",)"
              R"("Game_mode":"snookersix","Win_type":"surrender"})");
    results.conceded = false;
    EXPECT_EQ(status(GameTypes::Snooker, RealGameTypes::SnookerExpert, MatchTypes::Regular),
              R"(,"Game_stage":"ended","Game_result":"won","Stake":100,"Game_type":"Snooker",)"
              R"("Match_type":"regular","GC_state":5000,"Cue_used":"cue_basic",)"
              R"("Game_mode":"snookerexpert","Win_type":"disconnect"})");
    // Disconnected is still true, yet a lost match carries no Win_type.
    results.winner = false;
    EXPECT_EQ(status(GameTypes::Billiard9, RealGameTypes::Billiard9, MatchTypes::Regular),
              R"(,"Game_stage":"ended","Game_result":"lost","Stake":100,"Game_type":"Billiard9",)"
              R"("Match_type":"regular","GC_state":5000,"Cue_used":"cue_basic"})");
}

TEST_F(AnalyticsEventsTest, TournamentStatusRoundAndPrize) {
    using P = core::TournamentProgress;
    struct Case {
        P progress;
        int round;
        const char* tail;
    };
    // Stake and prize are passed ready to print, 500 and 4000, and are not scaled by the builder.
    // The prize appears for Won in round 2 but not in round 1, and Round_reached is missing for
    // Signed_In.
    const Case cases[] = {
        {P::Signed_In, 0, R"("signed_in","Stake":500,"Game_type":"Sinuca"})"},
        {P::Eliminated, 1, R"("eliminated","Stake":500,"Game_type":"Sinuca","Round_reached":1})"},
        {P::Won, 1, R"("won","Stake":500,"Game_type":"Sinuca","Round_reached":1})"},
        {P::Won, 2, R"("won","Stake":500,"Game_type":"Sinuca","GC_won":4000,"Round_reached":2})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(events
                      ->PrepareTournamentStatusEvent(c.progress, 500, core::GameTypes::Sinuca,
                                                     c.round, 4000)
                      .Print(),
                  Base("tournament_status", "gameplay") + R"(,"Tournament_progress":)" + c.tail);
    }
}

TEST_F(AnalyticsEventsTest, BuildersOfTheCurrentGameFailWithoutOne) {
    // With no current game there is nothing to put into Game_type, so the builders throw rather
    // than return a record without it.
    EXPECT_THROW(events->PrepareMatchingStatus(core::MatchingProgress::Started, 0, 0),
                 std::logic_error);
    EXPECT_THROW(events->PrepareTrainingStatusEvent(TrainingStatuses::Start, ""), std::logic_error);
    Get<core::AppStateModel>()->SetCurrentGame(core::GameTypes::Billiard8UK);
    EXPECT_EQ(events->PrepareMatchingStatus(core::MatchingProgress::Success, 4, 9).Print(),
              Base("matching_status", "gameplay") +
                  R"(,"Matching_progress":"success","Game_type":"Billiard8UK",)"
                  R"("Player_level":4,"Opponent_level":9})");
    // The same levels are passed as for the success, but an aborted search leaves them out.
    EXPECT_EQ(events->PrepareMatchingStatus(core::MatchingProgress::Aborted, 4, 9).Print(),
              Base("matching_status", "gameplay") +
                  R"(,"Matching_progress":"aborted","Game_type":"Billiard8UK"})");
    EXPECT_EQ(events->PrepareTrainingStatusEvent(TrainingStatuses::Ongoing, "undo").Print(),
              Base("training_status", "activity") +
                  R"(,"Training_status":"ongoing","Button_ID":"undo","Game_type":"Billiard8UK"})");
}

// The remaining builders: each own field in order, names written lower-case unless kept.
TEST_F(AnalyticsEventsTest, EveryOtherBuilderWritesItsFieldsInOrder) {
    // Must come before the table: the records are built while it is initialised, and the button
    // event takes GAME_SELECT from the state reached here.
    GoTo({AppTransitions::GO_TO_LOBBY});
    struct Case {
        net::JSON record;
        const char* name;
        const char* category;
        const char* own;
    };
    // Some fields depend on the arguments: Start_type is written for Started, Tutorial_step for
    // Progress, and neither for Cancelled. The scratch amount shows single precision, which has 24
    // significant bits: 16,777,217 is 2^24 + 1, cannot be held and becomes 16,777,216, the same as
    // the next case.
    const Case cases[] = {
        {events->PrepareOpenedFromNotificationEvent("reminder_0_1_0", "Come back!"),
         "traffic_source", "player_info",
         R"("Traffic_source":"push_notification","Notification_ID":"reminder_0_1_0",)"
         R"("Push_IDS":"Come back!")"},
        {events->PrepareLevelUpEvent(6, 1500, 40, 12000, 22, core::GameTypes::Billiard14),
         "level_up", "player_info",
         R"("Level_reached":6,"Total_XP":1500,"Games_played":40,"GC_won":12000,"Games_won":22,)"
         R"("Game_type":"Billiard14")"},
        {events->PrepareAchievementUnlockedEvent("first_win"), "achievement_unlocked",
         "player_info", R"("Achievement_id":"first_win")"},
        {events->PrepareTutorialStatusEvent(TutorialStatus::Started, 3,
                                            TutorialStartType::First_Session),
         "tutorial_status", "gameplay",
         R"("Tutorial_progress":"started","Start_type":"first_session")"},
        {events->PrepareTutorialStatusEvent(TutorialStatus::Progress, 3, TutorialStartType::Manual),
         "tutorial_status", "gameplay", R"("Tutorial_progress":"progress","Tutorial_step":3)"},
        {events->PrepareTutorialStatusEvent(TutorialStatus::Cancelled, 3,
                                            TutorialStartType::Manual),
         "tutorial_status", "gameplay", R"("Tutorial_progress":"cancelled")"},
        {events->PreparePurchaseAttemptEvent(shop::PurchasePlaces::Quick_Offer,
                                             PurchasedItems::Scratchcards, 5, "sku.scratch5"),
         "purchase_attempt", "monetisation",
         R"("Purchased_item":"scratchcards","Amount_purchased":5,"Item_ID":"sku.scratch5",)"
         R"("Purchase_place":"quick_offer")"},
        {events->PreparePurchaseSuccessEvent("Player_Profile", PurchasedItems::SpecialOffer, 1,
                                             "offer_9", "USD", 4),
         "purchase_success", "monetisation",
         R"("Purchased_item":"specialoffer","Amount_purchased":1,"Item_ID":"offer_9",)"
         R"("Currency_used":"USD","Currency_spent":4,"Purchase_place":"player_profile")"},
        {events->PrepareBonusStatusEvent(BonusTypes::Half_Hour, CurrencyTypes::Coins, 1500),
         "bonus_status", "bonus", R"("Bonus_type":"half_hour","GC_collected":1500)"},
        {events->PrepareBonusStatusEvent(BonusTypes::First_Fb_Login, CurrencyTypes::Gold, 20),
         "bonus_status", "bonus", R"("Bonus_type":"first_fb_login","GP_collected":20)"},
        {events->PrepareScratchcardAwardedEvent(16'777'217), "bonus_status", "bonus",
         R"("Bonus_type":"scratch","GC_collected":16777216)"},
        {events->PrepareScratchcardAwardedEvent(16'777'216), "bonus_status", "bonus",
         R"("Bonus_type":"scratch","GC_collected":16777216)"},
        {events->PrepareSessionFunnelStepEvent(FunnelSteps::Web_Loader), "session_funnel_step",
         "funnel", R"("Step_name":"web_loader")"},
        // "Login_type" twice: the common "Unknown" (nobody logged in yet), then the provider.
        {events->PrepareLoginStatus(core::LoginStatuses::Attempt, "FACEBOOK"), "login_status",
         "mobile_only", R"("Login_status":"attempt","Login_type":"FACEBOOK")"},
        {events->PrepareLoginStatus(core::LoginStatuses::Canceled, "APPLE"), "login_status",
         "mobile_only", R"("Login_status":"canceled","Login_type":"APPLE")"},
        {events->PrepareAppUpdateStatus(UpdateStatus::Discard_notification, "1.2", "1.1"),
         "app_update_status", "mobile_only",
         R"("Update_status":"discard_notification","Update_version":"1.2","Current_version":"1.1")"},
        {events->PrepareTooltipStatusEvent(TooltipID::Start_Tutorial_Settings_Button),
         "tooltip_status", "ui",
         R"("Tooltip_status":"displayed","Tooltip_ID":"start_tutorial_settings_button")"},
        {events->PrepareButtonClickedEvent(ButtonID::Shop), "button_clicked", "ui",
         R"("Button_ID":"shop","App_state":"GAME_SELECT")"},
        {events->PrepareSpecialOfferWindow(31, "seen", "FULL_SCREEN"), "special_offer_window",
         "monetisation", R"("Promotion_ID":31,"Action_type":"seen","Window_type":"FULL_SCREEN")"},
        {events->PrepareMainLobbySelection("QUICK_GAME"), "main_lobby_selection", "ui",
         R"("Selected_card":"QUICK_GAME")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.record.Print(), Base(c.name, c.category) + "," + c.own + "}");
    }
}

TEST_F(AnalyticsEventsTest, DailyBonusSumsShownGamechipsAndListsScratchCards) {
    using rewards::DailyBonusReward;
    using Item = rewards::DailyBonusRewardItemType;
    const auto coins = [](int q) { return std::make_shared<DailyBonusReward>(q, Item::COINS); };
    const auto scratch = [](int q) {
        return std::make_shared<DailyBonusReward>(q, Item::SCRATCHES);
    };
    struct Case {
        std::vector<std::shared_ptr<rewards::IDailyBonusReward>> rewards;
        const char* own;
    };
    // Coin amounts are added and then reported tenfold: 20 + 30 gives 500. Scratch cards are
    // listed one by one in reward order and not added, so 2 and 1 stay separate. With no coins, or
    // a sum of zero, GC_collected is left out.
    const Case cases[] = {
        {{coins(50), scratch(2), scratch(1)},
         R"("GC_collected":500,"Goods_collected":"2 scratch, 1 scratch")"},
        {{scratch(3)}, R"("Goods_collected":"3 scratch")"},
        {{coins(20), coins(30)}, R"("GC_collected":500)"},
        {{}, nullptr},
        {{coins(0)}, nullptr},
        // 33,554,450 shown gamechips: single precision keeps 24 bits (steps of 4 here).

    };
    for (const Case& c : cases) {
        // The day text joins the two arguments, 2 and 3, as w2d3.
        std::string expected = Base("bonus_status", "bonus") +
                               R"(,"Bonus_type":"daily_bonus","Daily_bonus_day":"w2d3")";
        // A null own text means that nothing follows the day: the record is still built, with
        // neither amount nor goods.
        if (c.own != nullptr) {
            expected += std::string(",") + c.own;
        }
        EXPECT_EQ(events->PrepareDailyBonusCollectedEvent(2, 3, c.rewards).Print(), expected + "}");
    }
}

TEST(AnalyticsStatusHelperTest, ItemInGameTexts) {
    struct Case {
        const char* text;
        PurchasedItems item;
    };
    // The texts differ from the enum names in places: gift_points stands for Gold and null_item
    // for SpecialOffer.
    const Case cases[] = {
        {"cues", PurchasedItems::Cue},
        {"tricks", PurchasedItems::Tricks},
        {"coins", PurchasedItems::Coins},
        {"gift_points", PurchasedItems::Gold},
        {"scratch_cards", PurchasedItems::Scratchcards},
        {"null_item", PurchasedItems::SpecialOffer},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnalyticsStatusHelper::ToPurchasedItemsEnum(c.text), c.item) << c.text;
    }
    // The match is exact and case-sensitive, so Coins is refused although coins is accepted, and
    // gold is refused because the known text is gift_points.
    for (const char* unknown : {"Coins", "", "gold"}) {
        // A try block is used so that the message can be compared as well as the type; the added
        // failure is reached when no exception came.
        try {
            AnalyticsStatusHelper::ToPurchasedItemsEnum(unknown);
            ADD_FAILURE() << "accepted " << unknown;
        } catch (const UnexpectedItemIdError& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("Unable to parse. Unexpected item id: ") + unknown);
        }
    }
}

}  // namespace
}  // namespace baize::shell
