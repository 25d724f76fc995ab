/*
 * Presses the back key in the assembled application shell and checks where the press leads:
 * ignored, a question, a closed window, or a step back to another screen. The parameterised test
 * sets up one situation per table row, dispatches the device key's signal and compares the log
 * line, recorded events, application state, dialog and window stack. The later tests go on from
 * there and answer the questions, switch the key off and on, use the on-screen button, and feed
 * raw input through the controller. Dialogs and state changes need time, so each press is followed
 * by a wait.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/signals/SignalVOs.h"
#include "engine/render/InputEvent.h"
#include "engine/ui/Input.h"
#include "shell/AppShellFixture.h"
#include "shell/back/AndroidBackButtonController.h"
#include "support/LogCapture.h"

namespace baize::shell {
namespace {

using core::AppStates;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What a press that goes through leaves in the event list. The list is compared whole, so the
// order counts and an extra event fails the test.
const std::vector<std::string> kPressed = {"close settings", "click"};

// One press of the device's back key in a situation, and what it must lead to.
struct BackCase {
    const char* name;
    AppStates state;
    // Without a value no window is opened. Window::NONE is different: it puts a window of that
    // kind on the stack, which is why its login row expects one window left.
    std::optional<Window> top;  // a window of this kind on the stack
    bool active = true;         // the back key is switched on
    bool notice = false;        // the reconnection notice is shown
    bool tutorialReady = false;
    bool cupCanGoBack = false;
    bool cupInPlay = false;
    // Matched as a part of the log line, directly after the command's name.
    const char* outcome = "";  // what the command's log line names
    std::vector<std::string> events;
    AppStates after = AppStates::LOGIN;
    const char* dialog = "";  // title of the dialog it opens
    // Counts a dialog that the press opened as well as a window that it left alone, so both the
    // quit question and the shop row expect 1.
    int windows = 0;          // windows left on the stack
};

class BackKeyPolicyTest : public AppShellFixture, public ::testing::WithParamInterface<BackCase> {};

// The situation is built in a fixed order: state first, then the switches and models, then the
// window, so a row's values override whatever entering the state has set. Only after that are the
// events cleared and the log captured, which keeps the setup out of the comparison.
TEST_P(BackKeyPolicyTest, OnePressLeadsToItsOutcome) {
    const BackCase& c = GetParam();
    AppState().SetCurrentGame(core::GameTypes::Snooker);  // chosen in the lobby
    GoTo(c.state);
    Get<core::AndroidBackButtonStateModel>()->SetIsActive(c.active);
    // The notice outranks an open window: in the row that has both, the press is ignored and the
    // window stays.
    Get<core::LogicConnectionStatusModel>()->ReconnectionNotificationActive = c.notice;
    Get<core::AppTutorialModel>()->SetTutorialReady(c.tutorialReady);
    // The two cup flags decide together. Neither leaving allowed nor out of play gives only the
    // click; both set brings up the question; allowed to go back and no longer in play leaves for
    // the mode choice without asking.
    Get<core::CupModel>()->canGoBack = c.cupCanGoBack;
    Get<core::CupModel>()->mainPlayerStillInPlay = c.cupInPlay;
    if (c.top) {
        OpenWindow(*c.top);
    }
    // Lets the window and the state settle, so their own events are already in the list when it is
    // cleared.
    Wait(0.5);
    events.clear();

    testing::LogCapture log;
    Get<core::AndroidBackButtonClickedSignal>()->Dispatch();
    Wait(1.0);

    EXPECT_TRUE(log.Contains(std::string("AndroidSnookerBackButtonCommand: ") + c.outcome))
        << log.Text();
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(State(), c.after);
    EXPECT_EQ(DialogTitle(), c.dialog);
    EXPECT_EQ(Stack().Count(), c.windows);
    // A press that reaches the right outcome still fails here if something logged an error on the
    // way.
    for (const auto& line : log.Lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.message;
    }
}

// clang-format off
const BackCase kCases[] = {
    {"Inactive", AppStates::GAME_SELECT, {}, false, false, false, false, false,
     "ignored", {}, AppStates::GAME_SELECT},
    {"NoticeShownOverAWindow", AppStates::GAME_MODE_SELECT, Window::MODAL, true, true, false, false,
     false, "ignored", {}, AppStates::GAME_MODE_SELECT, "", 1},
    {"MatchWithoutWindowAsksToConcede", AppStates::PLAYING_GAME, {}, true, false, false, false,
     false, "concede", {"concede"}, AppStates::PLAYING_GAME},
    {"MatchWithADialogClosesIt", AppStates::PLAYING_GAME, Window::MODAL, true, false, false, false,
     false, "back pressed", kPressed, AppStates::PLAYING_GAME},
    {"GameModeChoiceAsksToQuit", AppStates::GAME_MODE_SELECT, {}, true, false, false, false, false,
     "quit dialog", {}, AppStates::GAME_MODE_SELECT, "Quit the game?", 1},
    {"LoginAsksToQuit", AppStates::LOGIN, {}, true, false, false, false, false,
     "quit dialog", {}, AppStates::LOGIN, "Quit the game?", 1},
    {"ResultScreenGoesBack", AppStates::GAME_RESULTS, Window::RESULT_SCREEN, true, false, false,
     false, false, "back pressed", kPressed, AppStates::GAME_MODE_SELECT, "", 1},
    {"MaintenanceInLoginOnlyClicks", AppStates::LOGIN, Window::NONE, true, false, false, false,
     false, "back pressed", kPressed, AppStates::LOGIN, "", 1},
    {"ShopTakesItsOwnStep", AppStates::GAME_SELECT, Window::SHOP, true, false, false, false, false,
     "back pressed", {"close settings", "click", "shop back"}, AppStates::GAME_SELECT, "", 1},
    {"PracticeLeavesAtOnce", AppStates::TRAINING, {}, true, false, false, false, false,
     "back pressed", kPressed, AppStates::GAME_MODE_SELECT},
    {"CupBracketInItsFirstSeconds", AppStates::MATCHING_CUP_PLAYERS, {}, true, false, false, false,
     true, "back pressed", kPressed, AppStates::MATCHING_CUP_PLAYERS},
    {"CupWhileStillInAsks", AppStates::MATCHING_CUP_PLAYERS, {}, true, false, false, true, true,
     "back pressed", kPressed, AppStates::MATCHING_CUP_PLAYERS, "IDS_CONFIRM_LEAVE_CUP", 1},
    {"CupOnceOutLeaves", AppStates::MATCHING_CUP_PLAYERS, {}, true, false, false, true, false,
     "back pressed", kPressed, AppStates::GAME_MODE_SELECT},
    {"GameFoundSwitchesItOff", AppStates::MATCHING_PLAYERS, {}, false, false, false, false, false,
     "ignored", {}, AppStates::MATCHING_PLAYERS},
    {"ConnectingToTheTable", AppStates::CONNECTING_TO_TABLE, {}, true, false, false, false, false,
     "ignored", {}, AppStates::CONNECTING_TO_TABLE},
    {"ConnectingWithADialogClosesIt", AppStates::CONNECTING_TO_TABLE, Window::MODAL, true, false,
     false, false, false, "back pressed", kPressed, AppStates::CONNECTING_TO_TABLE},
    {"TutorialBeforeItIsReady", AppStates::TUTORIAL, {}, true, false, false, false, false,
     "ignored", {}, AppStates::TUTORIAL},
    {"TutorialBeforeItIsReadyClosesAWindow", AppStates::TUTORIAL, Window::OTHER, true, false,
     false, false, false, "back pressed", kPressed, AppStates::TUTORIAL},
    {"ReadyTutorialAsksToSkip", AppStates::TUTORIAL, {}, true, false, true, false, false,
     "back pressed", kPressed, AppStates::TUTORIAL, "IDS_QUESTION_SKIP_TUTORIAL", 1},
    {"GameChoiceAsksToQuit", AppStates::GAME_SELECT, {}, true, false, false, false, false,
     "quit dialog", {}, AppStates::GAME_SELECT, "Quit the game?", 1},
    {"FriendsMatchingHasNoWayBack", AppStates::MATCHING_FRIENDS, {}, true, false, false, false,
     false, "back pressed", kPressed, AppStates::MATCHING_FRIENDS},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Situations, BackKeyPolicyTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class BackKeyTest : public AppShellFixture {
protected:
    // Dispatches the signal itself, bypassing the input system, and waits long enough for a dialog
    // to open or close before the caller looks at it.
    void PressBack() {
        Get<core::AndroidBackButtonClickedSignal>()->Dispatch();
        Wait(1.0);
    }
};

// Goes through three presses in one session, so it also shows that the question can be asked again
// after Cancel and after being closed by the key. Only OK raises the quit request count.
TEST_F(BackKeyTest, TheQuitQuestionCancelsQuitsOrClosesOnTheNextPress) {
    GoTo(AppStates::GAME_MODE_SELECT);
    PressBack();
    EXPECT_THAT(DialogButtons(), ElementsAre("BlueButton:Cancel", "BlueButton:OK"));
    ClickDialogButton("Cancel");
    Wait(1.0);
    EXPECT_EQ(Stack().Count(), 0);
    EXPECT_EQ(quit->requests, 0);
    EXPECT_EQ(State(), AppStates::GAME_MODE_SELECT);

    PressBack();
    // The next press means something else when no question is open, so the test stops here if it
    // is missing.
    ASSERT_EQ(Stack().Count(), 1);
    PressBack();  // the question is a modal window on top: the press closes it
    EXPECT_EQ(Stack().Count(), 0);
    EXPECT_EQ(quit->requests, 0);

    PressBack();
    ClickDialogButton("OK");
    Wait(1.0);
    EXPECT_EQ(quit->requests, 1);
}

TEST_F(BackKeyTest, TheLeaveCupQuestionLeavesOnlyOnYes) {
    GoTo(AppStates::MATCHING_CUP_PLAYERS);
    auto cup = Get<core::CupModel>();
    // Both flags are needed for the question: without canGoBack the press would only click, and
    // without mainPlayerStillInPlay it would leave at once.
    cup->canGoBack = true;
    cup->mainPlayerStillInPlay = true;
    PressBack();
    EXPECT_THAT(DialogButtons(), ElementsAre("RedButton:No", "GreenButton:Yes"));
    ClickDialogButton("No");
    Wait(1.0);
    EXPECT_EQ(State(), AppStates::MATCHING_CUP_PLAYERS);
    PressBack();
    ClickDialogButton("Yes");
    Wait(1.0);
    EXPECT_EQ(State(), AppStates::GAME_MODE_SELECT);
}

TEST_F(BackKeyTest, SkippingTheTutorialLeavesItAndItIsNoLongerReady) {
    GoTo(AppStates::TUTORIAL);
    auto tutorial = Get<core::AppTutorialModel>();
    // Until the tutorial is ready, a press without an open window is ignored and no question
    // appears.
    tutorial->SetTutorialReady(true);
    PressBack();
    EXPECT_THAT(DialogButtons(), ElementsAre("BlueButton:Cancel", "BlueButton:OK"));
    ClickDialogButton("Cancel");
    Wait(1.0);
    EXPECT_EQ(State(), AppStates::TUTORIAL);
    EXPECT_TRUE(tutorial->TutorialReady());
    // Cancelling must not report anything, so the single post counted at the end belongs to the
    // confirmed skip.
    EXPECT_EQ(PostsWith({"tutorial_status"}), 0);
    PressBack();
    ClickDialogButton("OK");
    Wait(1.0);
    EXPECT_EQ(State(), AppStates::GAME_SELECT);
    EXPECT_FALSE(tutorial->TutorialReady());
    EXPECT_EQ(
        PostsWith({"\"Event_name\":\"tutorial_status\"", "\"Tutorial_progress\":\"cancelled\""}), 1)
        << ::testing::PrintToString(AnalyticsPosts());
}

TEST_F(BackKeyTest, TheScreensSwitchTheKeyOffAndOn) {
    auto state = Get<core::AndroidBackButtonStateModel>();
    auto signal = Get<core::SetBackButtonStateSignal>();
    // Left as constructed, the object asks for the key to be off; interactable has to be set to
    // switch it on.
    auto off = std::make_shared<core::ButtonStateVO>();
    signal->Dispatch(off);
    EXPECT_FALSE(state->IsActive());
    auto on = std::make_shared<core::ButtonStateVO>();
    on->interactable = true;
    signal->Dispatch(on);
    EXPECT_TRUE(state->IsActive());
}

TEST_F(BackKeyTest, TheOnScreenBackButtonSkipsTheDeviceKeysChecks) {
    // Its press is a back press at once: no quit question, even where the key would ask.
    GoTo(AppStates::GAME_MODE_SELECT);
    // With the key off, its own signal would be ignored; the on-screen button's signal still goes
    // back to the game choice, which shows that it does not pass through that check.
    Get<core::AndroidBackButtonStateModel>()->SetIsActive(false);
    Get<core::BackButtonPressedSignal>()->Dispatch();
    Wait(1.0);
    EXPECT_EQ(events, kPressed);
    EXPECT_EQ(State(), AppStates::GAME_SELECT);
}

// Drives the real path from input events to the signal: BeginFrame sets the frame's input, and the
// controller component looks at it when the driver runs the frame.
TEST_F(BackKeyTest, TheKeyIsReportedOncePerFrameInWhichItWasPressed) {
    int presses = 0;
    // The listener counts into a local variable, so the connection is kept in the same scope.
    auto record = Get<core::AndroidBackButtonClickedSignal>()->AddListener([&] { ++presses; });
    auto& object = engine.GetScene().CreateObject("GlobalServices");
    object.AddComponent<AndroidBackButtonController>();
    // Runs one frame without a back event first, so the component is already in place when the
    // input arrives.
    driver.RunFrame();
    // Two back events in the same frame must give one dispatch, not two.
    engine::Input::BeginFrame({engine::InputEvent{engine::InputEventType::Back},
                               engine::InputEvent{engine::InputEventType::Back}},
                              1080);
    driver.RunFrame();
    EXPECT_EQ(presses, 1);
    // A frame with no events shows that the earlier press is not reported again.
    engine::Input::BeginFrame({}, 1080);
    driver.RunFrame();
    EXPECT_EQ(presses, 1);
    // The input state is static and shared by the whole process, so it is reset for the tests that
    // follow.
    engine::Input::Reset();
}

}  // namespace
}  // namespace baize::shell
