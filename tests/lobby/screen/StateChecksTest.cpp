/*
 * Checks the commands that react to lobby state changes: where a finished login leads, which match
 * type applies, and when awards, bonus hints and congratulations appear. Each test prepares
 * models, preferences and the app state, runs one or more commands through a shared helper, and
 * advances frames or seconds, because several commands deliver their result later. Outcomes are
 * read back from the models, the window stack, the preferences, the log or the ordered list of
 * recorded signal names. The parameterized suites and the win-count suite build on the same
 * fixture, so they share its injector, clock and recorders.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "core/models/AppTutorialModel.h"
#include "core/models/LoginModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/state/AppStateModel.h"
#include "lobby/PostLoginCommands.h"
#include "lobby/StateChangeChecks.h"
#include "lobby/bonus/BonusTemplates.h"
#include "lobby/bonus/BonusWindowController.h"
#include "lobby/bonus/CurrencyController.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "shell/settings/SettingsModel.h"
#include "support/LogCapture.h"

namespace baize::lobby::testing {
namespace {

using common::LoginTypes;
using core::AppStates;
using core::AppTransitions;
using core::GameTypes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The three recorded signals end up as short names in one ordered list, so a test can check both
// that an announcement came and that no other recorded one came with it.
class StateChecks : public LobbyFixture {
protected:
    // The flag is handed on so that a derived fixture can start without window templates.
    // Recording begins in the constructor, before a test body can run a command, so no early
    // signal is missed.
    explicit StateChecks(bool withTemplates = true) : LobbyFixture(withTemplates) {
        Record<core::ShowWarmupBonusSignal>("warm-up");
        Record<core::ShowPendingAchievementsScreenSignal>("achievements");
        Record<core::FirstTimeLobbySeenSignal>("first visit");
    }
    // Builds a new command for each run, so anything remembered between two runs of the same
    // command has to come from the models or the preferences. Inject must come before Execute,
    // which works on the injected objects. The local pointer is released on return, although some
    // effects arrive only frames later.
    template <class C>
    void Run() {
        auto command = std::make_shared<C>();
        command->Inject(context.GetInjector());
        command->Execute();
    }
    core::ExtrasModel& Extras() { return gamestate->ExtrasModel(); }
    // The key of each shown text of the top window, in order.
    std::vector<std::string> TopWindowKeys() {
        std::vector<std::string> keys;
        // The stack is checked first because there is no top object to search when no window is
        // open; the result is then an empty list.
        if (Stack().Count() == 0) {
            return keys;
        }
        for (auto* text :
             Stack().TopObject()->GetComponentsInChildren<shell::VocabularyTextSetter>(false)) {
            // Setters without a key are left out, so an expected list names the keyed texts alone.
            if (!text->IDS().empty()) {
                keys.push_back(text->IDS());
            }
        }
        return keys;
    }
};

// Leaving the login: the tutorial only for a player who chose an aim, never finished it and
// does not aim in the browser.
struct LoginEndCase {
    bool choosedAim;
    bool finished;
    bool webAiming;
    AppStates state;
};

class LoginEnd : public StateChecks, public ::testing::WithParamInterface<LoginEndCase> {};

TEST_P(LoginEnd, ChoosesTheTutorialOrTheLobby) {
    const LoginEndCase& c = GetParam();
    Extras().ChoosedAim = c.choosedAim;
    // Only the finished rows touch the tutorial model; the others rely on a fresh model counting
    // as unfinished.
    if (c.finished) {
        Get<core::AppTutorialModel>()->FinishTutorial();
    }
    Get<shell::SettingsModel>()->WebAiming.SetValue(c.webAiming);
    Run<OnLoginFlowFinishedCommand>();
    EXPECT_EQ(State(), c.state);
}

// The first row meets all three conditions and leads to the tutorial. Each later row changes
// exactly one of them, which proves that browser aiming, a finished tutorial or a missing aim
// choice is each enough by itself to lead to the game choice.
INSTANTIATE_TEST_SUITE_P(Lobby, LoginEnd,
                         ::testing::Values(LoginEndCase{true, false, false, AppStates::TUTORIAL},
                                           LoginEndCase{true, false, true, AppStates::GAME_SELECT},
                                           LoginEndCase{true, true, false, AppStates::GAME_SELECT},
                                           LoginEndCase{false, false, false,
                                                        AppStates::GAME_SELECT}));

// The command may be run when the player has already moved on. It must then keep the state and
// report it by name in the log instead of forcing a transition.
TEST_F(StateChecks, ALoginFinishedAwayFromTheLoginLeavesTheStateAndDoesNotThrow) {
    GoTo(AppStates::TABLE_SELECT);
    baize::testing::LogCapture log;
    EXPECT_NO_THROW(Run<OnLoginFlowFinishedCommand>());
    EXPECT_EQ(State(), AppStates::TABLE_SELECT);
    EXPECT_TRUE(log.Contains("Login finished in the state TABLE_SELECT"));
}

struct MatchTypeCase {
    AppStates state;
    core::MatchTypes before;
    core::MatchTypes after;
};

class MatchType : public StateChecks, public ::testing::WithParamInterface<MatchTypeCase> {};

TEST_P(MatchType, FollowsTheMatchingEntered) {
    auto& table = *Get<core::TableConnectionModel>();
    GoTo(GetParam().state);
    // Written after GoTo, so whatever entering the state does to the match type cannot influence
    // the result of the command.
    table.MatchType = GetParam().before;
    Run<SetMatchTypeCommand>();
    EXPECT_EQ(table.MatchType, GetParam().after);
}

// The three matching rows start from a value that differs from the expected one, so doing nothing
// would fail. The last two start from a value other than Regular and keep it, which shows that
// other states leave the type alone and do not reset it.
INSTANTIATE_TEST_SUITE_P(
    Lobby, MatchType,
    ::testing::Values(MatchTypeCase{AppStates::MATCHING_FRIENDS, core::MatchTypes::Regular,
                                    core::MatchTypes::Challenge},
                      MatchTypeCase{AppStates::MATCHING_CUP_PLAYERS, core::MatchTypes::Regular,
                                    core::MatchTypes::Tournament},
                      MatchTypeCase{AppStates::MATCHING_PLAYERS, core::MatchTypes::Challenge,
                                    core::MatchTypes::Regular},
                      MatchTypeCase{AppStates::CONNECTING_TO_TABLE, core::MatchTypes::Challenge,
                                    core::MatchTypes::Challenge},
                      MatchTypeCase{AppStates::GAME_SELECT, core::MatchTypes::Tournament,
                                    core::MatchTypes::Tournament}));

// The social-link award: only social logins, once, and a window only for a positive prize.
struct MigrationCase {
    LoginTypes login;
    bool rewarded;
    int prize;
    bool rewardedAfter;
    const char* description;  // null: no window
};

class MigrationAward : public StateChecks, public ::testing::WithParamInterface<MigrationCase> {};

TEST_P(MigrationAward, ShowsTheAwardWindowOnTheNextFrame) {
    const MigrationCase& c = GetParam();
    Get<core::LoginModel>()->LoginType.SetValue(c.login);
    Extras().MobileMigrationRewarded = c.rewarded;
    Get<core::BonusConfigModel>()->MobileMigrationGoldPrize = c.prize;
    Run<CheckMigrationBonusCommand>();
    EXPECT_EQ(Extras().MobileMigrationRewarded, c.rewardedAfter);
    // The rewarded flag has already changed at this point while the window is still to come, so a
    // second run before the window opens would find the award taken.
    EXPECT_EQ(Stack().Count(), 0);
    driver.RunFrame();
    driver.RunFrame();
    // Rows without a description still run both frames, so a window that opens late would be
    // caught here.
    if (!c.description) {
        EXPECT_EQ(Stack().Count(), 0);
        return;
    }
    ASSERT_EQ(Stack().Count(), 1);
    auto* window = Stack().TopObject()->GetComponent<BonusWindowController>();
    ASSERT_NE(window, nullptr);
    // Compares the signal objects themselves: the window must hold the injector's gold animation
    // and conversion award signals, or its counter and collect button would drive a different
    // bonus.
    EXPECT_EQ(window->StartCounterBonusAnimationSignal, Get<core::GoldBonusAnimationSignal>());
    EXPECT_EQ(window->CollectBonusSignal, Get<core::CollectConversionAwardBonusSignal>());
    EXPECT_THAT(TopWindowKeys(), ElementsAre("IDS_AMAZING", c.description, "IDS_COLLECT"));
    EXPECT_EQ(window->award->Value(), std::to_string(c.prize));
    EXPECT_TRUE(window->award->UseGold());
}

// A prize of 0 or -5 opens no window but still sets the flag, so a later positive prize falls
// under the already rewarded row. Guest and SID logins leave the flag false, which keeps the award
// open for a later social login.
INSTANTIATE_TEST_SUITE_P(
    Lobby, MigrationAward,
    ::testing::Values(
        MigrationCase{LoginTypes::FACEBOOK, false, 50, true, "IDS_FACEBOOK_CONNECTED"},
        MigrationCase{LoginTypes::GOOGLE, false, 50, true, "IDS_GOOGLE_PLUS_CONNECTED"},
        MigrationCase{LoginTypes::APPLE, false, 7, true, "IDS_APPLE_CONNECTED"},
        MigrationCase{LoginTypes::FACEBOOK, true, 50, true, nullptr},
        MigrationCase{LoginTypes::FACEBOOK, false, 0, true, nullptr},
        MigrationCase{LoginTypes::GOOGLE, false, -5, true, nullptr},
        MigrationCase{LoginTypes::GUEST, false, 50, false, nullptr},
        MigrationCase{LoginTypes::SID, false, 50, false, nullptr}));

class WithoutWindowTemplates : public StateChecks {
protected:
    WithoutWindowTemplates() : StateChecks(false) {}
};

TEST_F(WithoutWindowTemplates, AMissingAwardOrCongratulationsWindowOpensNothing) {
    Get<core::BonusConfigModel>()->MobileMigrationGoldPrize = 50;
    // 20 wins against a stored start of 0 lie beyond the first threshold, and the state set below
    // is the mode list, so the missing template is the one thing that keeps the congratulations
    // away.
    gamestate->GameStatisticsModel()[GameTypes::Snooker].GamesWon = 20;
    preferences->SetInt(TryShowingCongratulationsWindowCommand::kInitialWinCount, 0);
    GoTo(AppStates::GAME_MODE_SELECT);
    baize::testing::LogCapture log;
    Run<ShowConversionAwardWindowCommand>();
    Run<TryShowingCongratulationsWindowCommand>();
    Wait(0.6);
    EXPECT_EQ(Stack().Count(), 0);
    EXPECT_TRUE(log.Contains(BonusTemplates::kBonusWindow));
    EXPECT_TRUE(log.Contains(BonusTemplates::kCongratulationsWindow));
    // Not shown, so not stored as shown.
    EXPECT_EQ(preferences->GetInt(TryShowingCongratulationsWindowCommand::kLastThreshold, -1), 0);
}

TEST_F(StateChecks, TheWarmupBonusIsAnnouncedOnTheNextFrameInTheChoicesOnly) {
    Extras().ShouldShowWarmupBonus = true;
    // Outside the choice states the command keeps the flag, so the announcement is postponed and
    // not lost.
    Run<CheckWarmupBonusCommand>();
    driver.RunFrame();
    EXPECT_THAT(events, IsEmpty());
    EXPECT_TRUE(Extras().ShouldShowWarmupBonus);

    GoTo(AppStates::GAME_SELECT);
    Run<CheckWarmupBonusCommand>();
    EXPECT_THAT(events, IsEmpty());
    driver.RunFrame();
    EXPECT_THAT(events, ElementsAre("warm-up"));
    EXPECT_FALSE(Extras().ShouldShowWarmupBonus);
    // The flag was cleared with the announcement, so another run in the same state adds nothing.
    Run<CheckWarmupBonusCommand>();
    driver.RunFrame();
    EXPECT_THAT(events, ElementsAre("warm-up"));
}

TEST_F(StateChecks, PendingAchievementsAreAnnouncedASecondLaterOnce) {
    Get<core::PendingAchievementsModel>()->Add(GameTypes::Snooker, core::AchievementModel(1, 1, 1));
    GoTo(AppStates::GAME_MODE_SELECT);
    // The pending achievement belongs to snooker, so with another current game nothing may come
    // even after the full delay of about a second.
    AppState().SetCurrentGame(GameTypes::Billiard8);
    Run<CheckPendingAchievementsCommand>();
    Wait(1.1);
    EXPECT_THAT(events, IsEmpty());
    AppState().SetCurrentGame(GameTypes::Snooker);
    Run<CheckPendingAchievementsCommand>();
    // 0.9 seconds is still too early; with the next 0.2 the total is 1.1 and the announcement is
    // due.
    Wait(0.9);
    EXPECT_THAT(events, IsEmpty());
    Wait(0.2);
    EXPECT_THAT(events, ElementsAre("achievements"));
    Run<CheckPendingAchievementsCommand>();
    Wait(1.1);
    EXPECT_THAT(events, ElementsAre("achievements"));
}

TEST_F(StateChecks, TheFirstVisitTooltipWaitsForAVisitWithoutABonusAndComesOnce) {
    GoTo(AppStates::GAME_SELECT);
    Get<core::DailyBonusModel>()->HasBonusToCollect = true;
    Run<CheckFirstTimeLobbySeenCommand>();
    // The daily bonus is cleared before the warm-up flag is set, so each of the two runs is held
    // back by a different bonus.
    Get<core::DailyBonusModel>()->HasBonusToCollect = false;
    Extras().ShouldShowWarmupBonus = true;
    Run<CheckFirstTimeLobbySeenCommand>();
    Wait(0.5);
    EXPECT_THAT(events, IsEmpty());
    // A held-back visit must not be stored as seen, or the tooltip would be lost for good.
    EXPECT_FALSE(
        preferences->HasKey(CheckFirstTimeLobbySeenCommand::FIRST_TIME_LOBBY_SEEN_PROPERTY));

    Extras().ShouldShowWarmupBonus = false;
    Run<CheckFirstTimeLobbySeenCommand>();
    // The visit is stored during the run itself, before the tooltip appears between 0.25 and 0.35
    // seconds later. The stored key is what holds back the run at the end.
    EXPECT_EQ(preferences->GetInt(CheckFirstTimeLobbySeenCommand::FIRST_TIME_LOBBY_SEEN_PROPERTY),
              1);
    Wait(0.25);
    EXPECT_THAT(events, IsEmpty());
    Wait(0.1);
    EXPECT_THAT(events, ElementsAre("first visit"));
    Run<CheckFirstTimeLobbySeenCommand>();
    Wait(0.5);
    EXPECT_THAT(events, ElementsAre("first visit"));
}

TEST_F(StateChecks, TheFirstVisitTooltipIsNotForOtherStates) {
    GoTo(AppStates::MATCHING_FRIENDS);
    Run<CheckFirstTimeLobbySeenCommand>();
    Wait(0.5);
    EXPECT_THAT(events, IsEmpty());
}

// Counts opened windows over the whole test and drives the win count by hand. The wins that matter
// are the current ones minus the stored initial count.
class Congratulations : public StateChecks {
protected:
    using Command = TryShowingCongratulationsWindowCommand;
    void Wins(int wins) { gamestate->GameStatisticsModel()[GameTypes::Snooker].GamesWon = wins; }
    // One entry into the snooker mode list; the windows shown since the start.
    int Enter() {
        // The state is entered once; later calls stay in it and just run the command again.
        if (State() != AppStates::GAME_MODE_SELECT) {
            GoTo(AppStates::GAME_MODE_SELECT);
        }
        Run<Command>();
        Wait(0.6);
        // This is a running total, so the same number from two calls means that the second opened
        // nothing.
        return shown;
    }
    int shown = 0;
    // Declared after the counter, which is therefore initialized before the listener that
    // increments it exists.
    engine::Connection windows =
        Get<core::ShowWindowSignal>()->AddListener([this](const shell::WindowEntry&) { ++shown; });
};

// With an initial count of 10, 14 wins give 4 and show nothing, 15 give 5 and open the first
// window, and 25 give 15 and open the second. 40 give 30, but no threshold above 15 is left to
// show.
TEST_F(Congratulations, EachThresholdShowsOnceCountedFromTheFirstWins) {
    preferences->SetInt(Command::kInitialWinCount, 10);
    Wins(14);
    EXPECT_EQ(Enter(), 0);
    Wins(15);
    EXPECT_EQ(Enter(), 1);
    EXPECT_EQ(preferences->GetInt(Command::kLastThreshold, -1), 5);
    EXPECT_EQ(Enter(), 1);
    Wins(25);
    EXPECT_EQ(Enter(), 2);
    EXPECT_EQ(preferences->GetInt(Command::kLastThreshold, -1), 15);
    Wins(40);
    EXPECT_EQ(Enter(), 2);
}

// 40 wins minus 10 pass both 5 and 15 in one step. Storing 15 at once keeps the skipped lower
// threshold from opening a window on the next entry.
TEST_F(Congratulations, ManyWinsAtOnceStoreTheHighestThresholdWithOneWindow) {
    preferences->SetInt(Command::kInitialWinCount, 10);
    preferences->SetInt(Command::kLastThreshold, 0);
    Wins(40);
    EXPECT_EQ(Enter(), 1);
    EXPECT_EQ(preferences->GetInt(Command::kLastThreshold, -1), 15);
    EXPECT_EQ(Enter(), 1);
}

TEST_F(Congratulations, NoWinsRestartTheCountAndAbsentIsNotZero) {
    Wins(12);
    // Nothing stored: counting begins at the wins of now.
    EXPECT_EQ(Enter(), 0);
    EXPECT_EQ(preferences->GetInt(Command::kInitialWinCount, -1), 12);
    EXPECT_EQ(preferences->GetInt(Command::kLastThreshold, -1), 0);
    // A stored 15 would block the window for 5 wins. Zero wins must therefore reset the threshold
    // together with the initial count, after which 5 minus 0 reaches the first threshold again.
    preferences->SetInt(Command::kLastThreshold, 15);
    Wins(0);
    EXPECT_EQ(Enter(), 0);
    EXPECT_EQ(preferences->GetInt(Command::kInitialWinCount, -1), 0);
    EXPECT_EQ(preferences->GetInt(Command::kLastThreshold, -1), 0);
    Wins(5);
    EXPECT_EQ(Enter(), 1);
}

TEST_F(Congratulations, OnlyTheModeListShowsIt) {
    preferences->SetInt(Command::kInitialWinCount, 0);
    // 6 wins since a start of 0 would be enough, so the state alone prevents the window.
    Wins(6);
    GoTo(AppStates::GAME_SELECT);
    Run<Command>();
    Wait(0.6);
    EXPECT_EQ(shown, 0);
}

}  // namespace
}  // namespace baize::lobby::testing
