/*
 * Drives the booted client root through its signals and state changes and checks the analytics
 * records it posts. A test prepares the models, dispatches a signal or moves the state machine,
 * and then takes the posted records; taking them also empties the list, so a check sees what came
 * after the previous one. The commands read the models when the signal arrives, which is why the
 * current game, stake, round or login must be set first. The level-up test adds a second context
 * of its own and a player service that records which profiles are asked for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/models/BonusConfigModel.h"
#include "core/models/ConfigModel.h"
#include "core/models/LoginModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/PlayerProfileModel.h"
#include "core/models/TableConnectionModel.h"
#include "core/signals/AnalyticsSignals.h"
#include "core/signals/AppFlowSignals.h"
#include "core/signals/LoginSignals.h"
#include "core/signals/ParsedResultSignals.h"
#include "core/signals/ServerReplySignals.h"
#include "core/signals/SessionSignals.h"
#include "core/state/AppStateModel.h"
#include "core/state/ChangeStateSignal.h"
#include "engine/ui/Selectable.h"
#include "inject/Command.h"
#include "inject/Context.h"
#include "inject/ICommandBinder.h"
#include "net/json/JSON.h"
#include "shell/ClientRootFixture.h"
#include "shell/analytics/PlayerLevelUpCommand.h"
#include "shell/analytics/SessionActiveButton.h"
#include "shell/localnotifications/ILocalNotificationService.h"
#include "shell/localnotifications/NotificationData.h"
#include "support/IdlePlayerService.h"
#include "support/LogCapture.h"

namespace baize::shell {
namespace {

using core::AppTransitions;

// The value of one member of a posted record ("" when absent), and the member names in order.
std::string Member(const std::string& record, const char* name) {
    // The parsed record lives only inside this call, so the value is returned as a copy. A string
    // comes back without quotes, while another value is printed as JSON, so a number 7 gives 7 as
    // text.
    const net::JSON json(record);
    const net::JSON* field = json.GetField(name);
    if (field == nullptr) {
        return "";
    }
    return field->IsString() ? field->str : field->Print();
}
std::vector<std::string> Names(const std::vector<std::string>& records) {
    std::vector<std::string> names;
    for (const auto& r : records) {
        // Step_name and Training_status are joined without a separator because a checked record
        // carries just one of them and the other reads as empty, giving for example
        // training_status:start.
        names.push_back(Member(r, "Event_name") + ":" + Member(r, "Step_name") +
                        Member(r, "Training_status"));
    }
    return names;
}

class AnalyticsCommandsTest : public testing::ClientRootFixture {
protected:
    AnalyticsCommandsTest() {
        // The loader's own records are taken and dropped here, so the tests of this fixture begin
        // with an empty list.
        BootAndLoad();
        TakeRecords();
    }
    void GoTo(std::initializer_list<AppTransitions> path) {
        // Each transition starts from the state the previous one left, so the path must be listed
        // in an order the state machine accepts.
        for (AppTransitions t : path) {
            Get<core::AppStateModel>()->FSM().ChangeState(t);
        }
    }
};

// Does not boot in its constructor, so the test can see the loader records that the other fixture
// drops.
class AnalyticsLoaderTest : public testing::ClientRootFixture {};

TEST_F(AnalyticsLoaderTest, LoaderStartAndEndAreReportedOnceAndTheRemindersInitialised) {
    BootAndLoad();
    EXPECT_EQ(Names(TakeRecords()), (std::vector<std::string>{"session_funnel_step:loader_start",
                                                              "session_funnel_step:loader_end"}));
    EXPECT_TRUE(Get<ILocalNotificationService>()->IsInitialized());
    EXPECT_EQ(notifications->initializeCalls, 1);
    // A second dispatch must neither post the loader end again nor initialise the reminders again.
    Get<core::LoadingFinishedSignal>()->Dispatch();
    EXPECT_TRUE(TakeRecords().empty()) << "bound once";
    EXPECT_EQ(notifications->initializeCalls, 1);
}

TEST_F(AnalyticsCommandsTest, TrainingStartAndEndOnlyWhenThePracticeTableIsEnteredOrLeft) {
    Get<core::AppStateModel>()->SetCurrentGame(core::GameTypes::Snooker);
    GoTo({AppTransitions::GO_TO_LOBBY, AppTransitions::SELECT_GAME});
    EXPECT_TRUE(TakeRecords().empty());
    // Entering the practice table gives the start and the first step back gives the end; the
    // second step back is no longer from practice and adds no third record.
    GoTo({AppTransitions::BEGIN_TRAINING});
    GoTo({AppTransitions::GO_BACK});
    GoTo({AppTransitions::GO_BACK});
    const auto records = TakeRecords();
    EXPECT_EQ(Names(records),
              (std::vector<std::string>{"training_status:start", "training_status:end"}));
    EXPECT_EQ(Member(records[0], "Game_type"), "Snooker");
    EXPECT_EQ(records[0].find("Button_ID"), std::string::npos);
}

// A check after it in the state-change sequence.
struct LaterCheck final : inject::Command {
    // The count is static because the binder creates the command, leaving the test no instance to
    // ask; the test resets it before use.
    static inline int runs = 0;
    void Execute() override { ++runs; }
};

TEST_F(AnalyticsCommandsTest, WithoutCurrentGameTrainingIsLoggedAndTheSequenceGoesOn) {
    // Adding to the existing binding puts the check behind the commands already bound to the state
    // change.
    Root().GetCommandBinder().GetBinding<core::ChangeStateSignal>()->To<LaterCheck>();
    LaterCheck::runs = 0;
    baize::testing::LogCapture capture;
    GoTo(
        {AppTransitions::GO_TO_LOBBY, AppTransitions::SELECT_GAME, AppTransitions::BEGIN_TRAINING});
    EXPECT_TRUE(TakeRecords().empty());
    EXPECT_TRUE(capture.Contains("TrainingModeCommand: nothing sent")) << capture.Text();
    // There is one run for each of the three transitions. A training command that broke the
    // sequence on the last of them would leave 2.
    EXPECT_EQ(LaterCheck::runs, 3);
}

TEST_F(AnalyticsCommandsTest, PracticeControlsReportOneClickPerFiveSeconds) {
    Get<core::AppStateModel>()->SetCurrentGame(core::GameTypes::Billiard8);
    auto& scene = engine.GetScene();
    const auto control = [&](const char* name, ButtonID id) -> engine::Button& {
        auto& object = scene.CreateObject(name);
        auto& button = object.AddComponent<engine::Button>();
        object.AddComponent<SessionActiveButton>().ButtonID = id;
        return button;
    };
    engine::Button& undo = control("Undo", ButtonID::Undo);
    engine::Button& reset = control("Reset", ButtonID::Reset);
    driver.RunFrame();  // the controls start and wire their buttons
    undo.OnClick().Invoke();
    // The limit is shared by both buttons: undo counts at 0 s, reset at 2 s falls within its five
    // seconds and is dropped, and reset at 5.1 s counts again.
    driver.RunFor(2.0);
    reset.OnClick().Invoke();
    driver.RunFor(3.1);
    reset.OnClick().Invoke();
    const auto records = TakeRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(Member(records[0], "Training_status"), "ongoing");
    EXPECT_EQ(Member(records[0], "Button_ID"), "undo");
    EXPECT_EQ(Member(records[1], "Button_ID"), "reset");
}

TEST_F(AnalyticsCommandsTest, MatchingProgressNeedsTheCurrentGameAndSendsLevelsZero) {
    auto signal = Get<core::MatchingProgressSignal>();
    baize::testing::LogCapture capture;
    signal->Dispatch(core::MatchingProgress::Started);
    EXPECT_TRUE(TakeRecords().empty());
    EXPECT_TRUE(capture.Contains("MatchingProgressCommand: nothing sent"));
    Get<core::AppStateModel>()->SetCurrentGame(core::GameTypes::Billiard9);
    signal->Dispatch(core::MatchingProgress::Success);
    const auto records = TakeRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(records[0].find(R"("Matching_progress":"success","Game_type":"Billiard9",)"
                              R"("Player_level":0,"Opponent_level":0})"),
              std::string::npos)
        << records[0];
}

TEST_F(AnalyticsCommandsTest, CupProgressReportsDisplayedCostAndThePrizeOfTheFinal) {
    auto signal = Get<core::TournamentProgressSignal>();
    signal->Dispatch(core::TournamentProgress::Signed_In);
    EXPECT_TRUE(TakeRecords().empty()) << "no current game";

    auto state = Get<core::AppStateModel>();
    state->SetCurrentGame(core::GameTypes::Snooker);
    state->SetCurrentStake(3);
    core::TableConfigData stake;
    stake.Cost = 50;
    stake.Prize = 400;
    // The command finds this entry by the current game and stake, 3 here. Amounts are stored at a
    // tenth of what is reported: cost 50 gives a Stake of 500 and prize 400 a GC_won of 4000.
    Get<core::ConfigModel>()->CupConfigs[core::GameTypes::Snooker].TableConfigs[3] = stake;
    auto table = Get<core::TableConnectionModel>();
    struct Case {
        core::TournamentProgress progress;
        int round;
        const char* tail;
    };
    using P = core::TournamentProgress;
    // The round is left out at the start. The prize is reported for a win in round 2, the final,
    // but not for a win in round 1.
    const Case cases[] = {
        {P::Started, 1, R"("started","Stake":500,"Game_type":"Snooker"})"},
        {P::Eliminated, 1, R"("eliminated","Stake":500,"Game_type":"Snooker","Round_reached":1})"},
        {P::Won, 1, R"("won","Stake":500,"Game_type":"Snooker","Round_reached":1})"},
        {P::Won, 2, R"("won","Stake":500,"Game_type":"Snooker","GC_won":4000,"Round_reached":2})"},
    };
    for (const Case& c : cases) {
        table->TournamentRound = c.round;
        signal->Dispatch(c.progress);
        const auto records = TakeRecords();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_NE(records[0].find(std::string(R"("Tournament_progress":)") + c.tail),
                  std::string::npos)
            << records[0];
    }
}

TEST_F(AnalyticsCommandsTest, LoginAttemptsAndLogoutsCarryTheProviderAfterTheCommonType) {
    auto login = Get<core::LoginModel>();
    auto signal = Get<core::LoginStatusSignal>();
    signal->Dispatch(core::LoginStatuses::Attempt, "GUEST");
    // The common Login_type is read from the model, so the login is completed before the second
    // dispatch.
    login->IsLoggedIn.SetValue(true);
    login->LoginType.SetValue(common::LoginTypes::FACEBOOK);
    signal->Dispatch(core::LoginStatuses::Logout, "FACEBOOK");
    const auto records = TakeRecords();
    ASSERT_EQ(records.size(), 2u);
    // The text is cut from the first Login_type onwards, so the comparison covers both fields of
    // that name and their order.
    const auto tail = [](const std::string& r) { return r.substr(r.find(R"("Login_type")")); };
    EXPECT_EQ(tail(records[0]), R"("Login_type":"Unknown","Device_ID":")" +
                                    Member(records[0], "Device_ID") +
                                    R"(","OS_ID":"linux","OS_version":"",)"
                                    R"("Login_status":"attempt","Login_type":"GUEST"})");
    // The common field shortens the provider to FB, while the event's own field repeats the text
    // given to the signal.
    EXPECT_NE(records[1].find(R"("Login_type":"FB",)"), std::string::npos) << records[1];
    EXPECT_NE(records[1].find(R"("Login_status":"logout","Login_type":"FACEBOOK"})"),
              std::string::npos)
        << records[1];
}

TEST_F(AnalyticsCommandsTest, HalfHourBonusNeedsAStatusOfAnyValue) {
    Get<core::BonusConfigModel>()->CoinsBonusAmount = 150;
    auto signal = Get<core::BonusCoinsClaimResponseSignal>();
    // A reply without a status and one that is not JSON are both ignored, while a Fail status
    // still counts as claimed. The amount is reported tenfold, 150 as 1500.
    signal->Dispatch(R"({"player_info":{"coins":500}})");
    signal->Dispatch("not json");
    EXPECT_TRUE(TakeRecords().empty());
    signal->Dispatch(R"({"status":"Fail"})");
    const auto records = TakeRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(records[0].find(R"("Bonus_type":"half_hour","GC_collected":1500})"),
              std::string::npos)
        << records[0];
}

TEST_F(AnalyticsCommandsTest, SocialAwardRefreshesThePlayerFirstAndOnlyWhenOk) {
    Get<core::BonusConfigModel>()->MobileMigrationGoldPrize = 20;
    std::vector<std::string> order;
    auto parsed = Get<core::ParsePlayerInfoSignal>()->AddListener(
        [&](const std::shared_ptr<const net::JSON>& info) {
            // The number of requests sent so far goes into the entry, so parse 0 900 shows that
            // the player was refreshed before the record was posted.
            order.push_back("parse " + std::to_string(http.requests.size()) + " " +
                            info->GetField("coins")->Print());
        });
    auto signal = Get<core::RewardMobileMigrationSignal>();
    signal->Dispatch(R"({"status":"Fail","coins":1})");
    signal->Dispatch(R"({"coins":1})");
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(TakeRecords().empty());
    signal->Dispatch(R"({"status":"Ok","coins":900})");
    EXPECT_EQ(order, (std::vector<std::string>{"parse 0 900"})) << "before the record";
    const auto records = TakeRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(records[0].find(R"("Bonus_type":"first_fb_login","GP_collected":20})"),
              std::string::npos)
        << records[0];
}

TEST_F(AnalyticsCommandsTest, LaunchFromANotificationIsATrafficSource) {
    Get<core::AppOpenedFromNotificationSignal>()->Dispatch(
        std::make_shared<NotificationData>("reactivator_1", "We miss you"));
    const auto records = TakeRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(records[0].find(R"("Traffic_source":"push_notification",)"
                              R"("Notification_ID":"reactivator_1","Push_IDS":"We miss you"})"),
              std::string::npos)
        << records[0];
}

}  // namespace
}  // namespace baize::shell

namespace baize::shell {
namespace {

// Records the profile requests; every other request is unused here.
class ProfileRequests final : public testsupport::IdlePlayerService {
public:
    void LoadPlayerProfile(int playerID) override { requested.push_back(playerID); }

    std::vector<int> requested;
};

// The multiplayer table's context, as far as the level-up goes.
class TableContext final : public inject::Context {
public:
    explicit TableContext(std::shared_ptr<core::IPlayerService> players)
        : inject::Context(nullptr), players_(std::move(players)) {
        // Start is called here, once players_ is set, because a virtual call from the base
        // constructor would not reach this class's MapBindings.
        Start();
    }

protected:
    void MapBindings() override {
        GetInjector().BindValue<core::IPlayerService>(players_);
        // The test takes the signal from the root, yet its dispatch reaches this command in
        // another context.
        GetCommandBinder().Bind<core::PlayerLevelUpSignal>().To<PlayerLevelUpCommand>();
    }

private:
    std::shared_ptr<core::IPlayerService> players_;
};

std::shared_ptr<core::PlayerProfileModel> Profile(int user, int level) {
    auto profile = std::make_shared<core::PlayerProfileModel>();
    profile->UserID = user;
    profile->TotalWonCoins = 12000;
    auto& statistics = profile->gamesStatistics[core::GameTypes::Billiard8];
    statistics.Level = level;
    statistics.Xp = 1500;
    statistics.GamesPlayed = 40;
    statistics.GamesWon = 22;
    return profile;
}

TEST_F(AnalyticsCommandsTest, EachLevelGainedIsReportedFromThePlayersOwnProfile) {
    Get<core::PlayerGamestateModel>()->PlayerSocialModel().ID = 501;
    Get<core::AppStateModel>()->SetCurrentGame(core::GameTypes::Billiard8);
    auto players = std::make_shared<ProfileRequests>();
    TableContext table(players);
    auto levelUp = Get<core::PlayerLevelUpSignal>();
    auto loaded = Get<core::LoadedPlayerProfileSignal>();

    // A level-up of zero asks for no profile; a gain of 2 asks once for the player's own, 501.
    levelUp->Dispatch(0);
    EXPECT_TRUE(players->requested.empty());
    levelUp->Dispatch(2);
    EXPECT_EQ(players->requested, std::vector<int>{501});
    loaded->Dispatch(Profile(77, 30));  // an opponent's profile opened meanwhile
    EXPECT_TRUE(TakeRecords().empty());
    loaded->Dispatch(Profile(501, 7));
    const auto records = TakeRecords();
    ASSERT_EQ(records.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // The gain is counted back from the loaded level: level 7 after gaining 2 gives records
        // for 6 and 7, both with the same totals.
        EXPECT_NE(records[i].find(R"("Level_reached":)" + std::to_string(6 + i) +
                                  R"(,"Total_XP":1500,"Games_played":40,"GC_won":12000,)"
                                  R"("Games_won":22,"Game_type":"Billiard8"})"),
                  std::string::npos)
            << records[i];
    }
    loaded->Dispatch(Profile(501, 8));
    EXPECT_TRUE(TakeRecords().empty()) << "one profile per level-up";
}

}  // namespace
}  // namespace baize::shell
