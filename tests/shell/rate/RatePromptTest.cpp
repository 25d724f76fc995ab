/*
 * Checks when the client asks the player for a rating and what the rating window does with the
 * answer. A reported change of state makes the rule look at the session count and the snooker
 * games; if one of them fits, a preference key is stored at once and the window opens about a
 * second later. A static flag limits this to one prompt per run, so the fixture resets it around
 * each test. The window tests skip the rule, open the window by its signal and drive the stars
 * with pointer events.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/models/PlayerGameplayModel.h"
#include "core/models/PlayerInfo.h"
#include "core/state/ChangeStateSignal.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "shell/AppShellFixture.h"
#include "shell/links/ExternalLinks.h"
#include "shell/rate/CheckRateAppCommand.h"
#include "shell/rate/RateAppStar.h"
#include "shell/rate/RateYourAppControl.h"

namespace baize::shell {
namespace {

using core::AppStates;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RatePromptTest : public AppShellFixture {
protected:
    RatePromptTest() {
        // The flag is static and would carry over from one test to the next in the same process;
        // the destructor clears it again for whatever runs afterwards.
        CheckRateAppCommand::alreadyShown = false;
        mails = Get<core::SendFeedbackEmailSignal>()->AddListener(
            [this](lobby::FeedbackType type) { mailed.push_back(type); });
    }
    ~RatePromptTest() override { CheckRateAppCommand::alreadyShown = false; }

    // The statistics of a loaded game state: snooker games, or none for another game only.
    void Loaded(int sessions, int snookerGames, bool snookerEntry = true) {
        gamestate->PlayerGameplayModel().UseCount = sessions;
        auto& statistics = gamestate->GameStatisticsModel();
        // Forty games of another kind are always there, so a rule that added up all games would
        // give the wrong result in the cases below.
        statistics[core::GameTypes::Billiard8].GamesPlayed = 40;
        if (snookerEntry) {
            statistics[core::GameTypes::Snooker].GamesPlayed = snookerGames;
        }
    }
    // A change of state reported in the current state.
    void StateChanged() {
        // Only the signal is sent and the state machine does not move, so the rule can be
        // triggered without leaving the state under test.
        Get<core::ChangeStateSignal>()->Dispatch(
            core::AppStateChangedArgs(State(), AppStates::LOGIN, core::AppTransitions::REFRESH));
    }
    int Prompts() { return static_cast<int>(std::count(events.begin(), events.end(), "rate")); }
    int Key(const char* key) { return preferences->GetInt(key, 0); }

    std::vector<lobby::FeedbackType> mailed;
    engine::Connection mails;
};

// The fields from state to sessionKeySet set up the case; prompt and the two keys after it are the
// expected results, with 0 for a key that was not stored.
struct RuleCase {
    const char* name;
    AppStates state;
    int sessions;
    int games;
    bool snookerEntry;
    bool sessionKeySet;
    bool prompt;
    int sessionKey;
    int gamesKey;
};

class RateRuleTest : public RatePromptTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(RateRuleTest, OneStateChangeAfterTheGameStateHasLoaded) {
    const RuleCase& c = GetParam();
    // The state is entered before the statistics are filled in. The changes on the way there
    // therefore decide nothing, and only the one reported below counts.
    GoTo(c.state);
    if (c.sessionKeySet) {
        preferences->SetInt(CheckRateAppCommand::kFiveSessionKey, 1);
    }
    Loaded(c.sessions, c.games, c.snookerEntry);
    StateChanged();
    EXPECT_EQ(Key(CheckRateAppCommand::kFiveSessionKey), c.sessionKey) << "stored at once";
    EXPECT_EQ(Key(CheckRateAppCommand::kGamesKey), c.gamesKey);
    // The key is stored immediately but the window is not: nothing at 0.9 s, the prompt by 1.2 s.
    Wait(0.9);
    EXPECT_EQ(Prompts(), 0);
    Wait(0.3);
    EXPECT_EQ(Prompts(), c.prompt ? 1 : 0);
    if (c.prompt) {
        EXPECT_EQ(Stack().CurrentActiveWindow(), Window::OTHER);
        EXPECT_NE(Stack().TopWindowGetComponent<RateYourAppControl>(), nullptr);
    }
}

// The session rule fits at exactly 5 sessions and in any state tried here, even at a table. The
// games rule takes 15 to 20 snooker games, both ends included, and only in the lobby choices. With
// the session key already set, 5 sessions no longer count, and 16 games then prompt through the
// games rule.
INSTANTIATE_TEST_SUITE_P(
    SessionAndGames, RateRuleTest,
    ::testing::Values(
        RuleCase{"FifthSessionInAnyState", AppStates::TABLE_SELECT, 5, 3, true, false, true, 1, 0},
        RuleCase{"SixthSessionNeverAsks", AppStates::GAME_SELECT, 6, 3, true, false, false, 0, 0},
        RuleCase{"FourteenGames", AppStates::GAME_SELECT, 2, 14, true, false, false, 0, 0},
        RuleCase{"FifteenGames", AppStates::GAME_SELECT, 2, 15, true, false, true, 0, 1},
        RuleCase{"TwentyGames", AppStates::GAME_MODE_SELECT, 2, 20, true, false, true, 0, 1},
        RuleCase{"TwentyOneGames", AppStates::GAME_SELECT, 2, 21, true, false, false, 0, 0},
        RuleCase{"SeventeenGamesAtATable", AppStates::TABLE_SELECT, 2, 17, true, false, false, 0,
                 0},
        RuleCase{"SessionShownGamesRuleAfter", AppStates::GAME_SELECT, 5, 16, true, true, true, 1,
                 1},
        RuleCase{"NoSnookerEntryCountsAsNoGames", AppStates::GAME_SELECT, 2, 0, false, false, false,
                 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Five sessions would be enough, but without statistics no key is stored and the run's one prompt
// is not used up. The same report succeeds once they are loaded.
TEST_F(RatePromptTest, NothingIsDecidedBeforeTheStatisticsExist) {
    GoTo(AppStates::GAME_SELECT);
    gamestate->PlayerGameplayModel().UseCount = 5;
    StateChanged();
    Wait(1.5);
    EXPECT_EQ(Prompts(), 0);
    EXPECT_EQ(Key(CheckRateAppCommand::kFiveSessionKey), 0);
    Loaded(5, 0);
    StateChanged();
    Wait(1.5);
    EXPECT_EQ(Prompts(), 1);
}

// Seventeen games fit the rule, yet neither the table choice nor matching is a place to ask. The
// prompt comes with the change into the mode choice.
TEST_F(RatePromptTest, OncePerRunAndSeventeenGamesWaitForTheLobby) {
    GoTo(AppStates::TABLE_SELECT);
    Loaded(2, 17);
    AppState().FSM().ChangeState(core::AppTransitions::PROCEED_TO_MATCHING);
    ASSERT_EQ(State(), AppStates::MATCHING_PLAYERS);
    Wait(1.5);
    EXPECT_EQ(Prompts(), 0);
    AppState().FSM().ChangeState(core::AppTransitions::GO_BACK);
    ASSERT_EQ(State(), AppStates::GAME_MODE_SELECT);
    Wait(1.5);
    EXPECT_EQ(Prompts(), 1) << "on entering the mode choice";
    CloseTop();
    Wait(1.0);

    // With the stored key cleared, 17 games in a lobby state would qualify again, so only the flag
    // for this run can hold the prompt back.
    preferences->SetInt(CheckRateAppCommand::kGamesKey, 0);
    AppState().FSM().ChangeState(core::AppTransitions::GO_BACK);
    ASSERT_EQ(State(), AppStates::GAME_SELECT);
    Wait(1.5);
    EXPECT_EQ(Prompts(), 1) << "not twice in a run";
}

// The decision is made at the report; moving on to the mode choice within the delay neither
// cancels the window nor opens a second one.
TEST_F(RatePromptTest, TheWindowDelayedCallRunsAfterAStateChange) {
    GoTo(AppStates::GAME_SELECT);
    Loaded(5, 0);
    StateChanged();
    AppState().FSM().ChangeState(core::AppTransitions::SELECT_GAME);
    Wait(1.2);
    EXPECT_EQ(Prompts(), 1);
}

// The settings entry bypasses the rule, so neither the flag nor the keys change and the automatic
// prompt remains available.
TEST_F(RatePromptTest, OpeningFromTheSettingsStoresNothing) {
    Get<core::OpenRateAppWindowSignal>()->Dispatch();
    Wait(0.6);
    EXPECT_NE(Stack().TopWindowGetComponent<RateYourAppControl>(), nullptr);
    EXPECT_FALSE(CheckRateAppCommand::alreadyShown);
    EXPECT_EQ(Key(CheckRateAppCommand::kFiveSessionKey), 0);
    EXPECT_EQ(Key(CheckRateAppCommand::kGamesKey), 0);
}

// The window of the settings entry with its five stars, touched through the pointer handlers
// in the order the event system calls them.
class RateWindowTest : public RatePromptTest {
protected:
    RateWindowTest() {
        Get<core::OpenRateAppWindowSignal>()->Dispatch();
        Wait(0.6);
        control = Stack().TopWindowGetComponent<RateYourAppControl>();
        EXPECT_NE(control, nullptr);
    }
    RateAppStar& Star(int rating) {
        for (const auto& star : control->stars) {
            if (star.Get()->rateValue == rating) {
                return *star.Get();
            }
        }
        throw std::out_of_range("no star");
    }
    // The event data is shared by all calls, so each helper sets pressed anew before passing it
    // on.
    void Enter(int rating, bool pressed) {
        data.pressed = pressed;
        Star(rating).OnPointerEnter(data);
    }
    void Exit(int rating, bool pressed) {
        data.pressed = pressed;
        Star(rating).OnPointerExit(data);
    }
    std::vector<int> Lit() {
        std::vector<int> lit;
        for (const auto& star : control->stars) {
            // Stars fade between dim and lit, so tests wait before asking and half alpha is the
            // dividing line. The result follows the order of control->stars.
            if (star.Get()->star->Alpha() > 0.5f) {
                lit.push_back(star.Get()->rateValue);
            }
        }
        return lit;
    }

    RateYourAppControl* control = nullptr;
    engine::PointerEventData data;
};

// Leaving a star while still pressed is part of the slide; leaving it with the press released is
// the choice. Three and four are left pressed, so only five counts.
TEST_F(RateWindowTest, SlidingLightsTheStarsUpToTheFingerAndLiftingOnFiveOpensTheStore) {
    ASSERT_EQ(control->stars.size(), 5u);
    Enter(3, true);
    Wait(0.3);
    EXPECT_THAT(Lit(), ElementsAre(1, 2, 3));
    EXPECT_FLOAT_EQ(Star(3).star->Object().LocalScale().x, RateAppStar::kTouchedScale);
    Exit(3, true);
    Enter(4, true);
    Exit(4, true);
    Enter(5, true);
    Wait(0.3);
    EXPECT_THAT(Lit(), ElementsAre(1, 2, 3, 4, 5));
    Exit(5, false);  // lifted
    // At 0.2 s after lifting the window is still open, at 0.4 s the store page has been requested,
    // and at 1.0 s the window is gone.
    Wait(0.2);
    EXPECT_NE(Stack().TopWindowGetComponent<RateYourAppControl>(), nullptr) << "0.3 s first";
    Wait(0.2);
    EXPECT_THAT(device->opened, ElementsAre(ExternalLinks::StorePage()));
    EXPECT_THAT(mailed, IsEmpty());
    Wait(0.6);
    EXPECT_EQ(Stack().TopWindowGetComponent<RateYourAppControl>(), nullptr);
}

// Two stars lead to the mail instead of the store. The release on star 2 must not count as another
// choice, and the later click on star 5 is ignored although the window is still open.
TEST_F(RateWindowTest, TwoStarsSendTheSuggestionsMailAndOnlyTheFirstChoiceCounts) {
    data.pressed = false;
    Star(2).OnPointerClick(data);
    Exit(2, false);  // the release that follows the click
    Star(5).OnPointerClick(data);
    Wait(0.5);
    EXPECT_THAT(mailed, ElementsAre(lobby::FeedbackType::SUGGESTIONS));
    EXPECT_THAT(device->opened, IsEmpty());
    Wait(0.6);
    EXPECT_EQ(Stack().TopWindowGetComponent<RateYourAppControl>(), nullptr);
}

// The exit arrives unpressed just as after a lift, but no pressed enter came before it, so it must
// not be taken for a choice.
TEST_F(RateWindowTest, APointerPassingOverWithoutAPressChoosesNothing) {
    Enter(4, false);
    Exit(4, false);
    Wait(0.5);
    EXPECT_FALSE(control->Chosen());
    EXPECT_THAT(mailed, IsEmpty());
    EXPECT_THAT(device->opened, IsEmpty());
}

}  // namespace
}  // namespace baize::shell
