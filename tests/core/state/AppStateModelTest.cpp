/*
 * Tests the application state model: its state machine, the signal and log line that go with a
 * change, and the properties derived from the current state. A change is complete when ChangeState
 * returns: the machine moves, ChangeStateSignal reaches its listeners, and then handlers
 * subscribed later to StateChanged run. Tests that listen to the signal use Fixture, where the
 * injector creates both objects; others build AppStateModel directly and look only at its own
 * state and events.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/state/AppStateModel.h"
#include "core/state/ChangeStateSignal.h"
#include "inject/Injector.h"
#include "support/LogCapture.h"

namespace baize::core {
namespace {

using S = AppStates;
using T = AppTransitions;
using testing::LogCapture;

// A model created by the injector, as the root context supplies it.
struct Fixture {
    // Declared first and so destroyed last: the two pointers below are released before the
    // injector.
    std::shared_ptr<inject::Injector> injector = inject::Injector::CreateRoot();
    std::shared_ptr<ChangeStateSignal> signal;
    std::shared_ptr<AppStateModel> model;

    Fixture() {
        // The signal must be a singleton, because the model and the test's listener have to hold
        // the same instance; otherwise the dispatches would go unheard. Both bindings are in place
        // before the model is resolved.
        injector->BindSingleton<ChangeStateSignal>();
        injector->BindSingleton<AppStateModel>();
        signal = injector->Get<ChangeStateSignal>();
        model = injector->Get<AppStateModel>();
    }
};

TEST(AppStateModel, FreshModel) {
    Fixture f;
    // A new model is already in LOGIN. INITIALIZING shows up only as the previous state, although
    // no transition has been made.
    EXPECT_EQ(f.model->FSM().CurrentState(), S::LOGIN);
    EXPECT_EQ(f.model->FSM().PreviousState(), S::INITIALIZING);
    EXPECT_FALSE(f.model->IsInPostLoginState());
    EXPECT_FALSE(f.model->IsInLobby());
    EXPECT_FALSE(f.model->CurrentGame().has_value());
    EXPECT_EQ(f.model->CurrentStake(), 0);
    EXPECT_EQ(f.model->RealGameType, RealGameTypes::Billiard8);
}

TEST(AppStateModel, ChangeIsLoggedAndSignalledBeforeLaterHandlers) {
    Fixture f;
    // Starts after the fixture has built the model, so the single line expected below can only
    // come from the change.
    LogCapture capture;
    std::vector<std::string> order;
    // Empty until the signal arrives, which tells "never dispatched" apart from arguments with
    // default values.
    std::optional<AppStateChangedArgs> dispatched;
    auto listener = f.signal->AddListener([&](AppStateChangedArgs args) {
        order.push_back("signal");
        dispatched = args;
    });
    auto handler = f.model->FSM().StateChanged.Subscribe(
        [&](AppFSM&, const AppStateChangedArgs&) { order.push_back("screen handler"); });

    f.model->FSM().ChangeState(T::GO_TO_LOBBY);

    EXPECT_EQ(order, (std::vector<std::string>{"signal", "screen handler"}));
    ASSERT_TRUE(dispatched.has_value());
    EXPECT_EQ(dispatched->CurrentState, S::GAME_SELECT);
    EXPECT_EQ(dispatched->PreviousState, S::LOGIN);
    EXPECT_EQ(dispatched->Transition, T::GO_TO_LOBBY);
    // Arguments and machine agree here because nothing changed the state again during the
    // dispatch; the nested test below shows them parting.
    EXPECT_EQ(dispatched->CurrentState, f.model->FSM().CurrentState());
    EXPECT_EQ(dispatched->PreviousState, f.model->FSM().PreviousState());
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Info);
    EXPECT_EQ(lines[0].message, "AppState Changed LOGIN ---> GAME_SELECT : GO_TO_LOBBY");
    EXPECT_TRUE(f.model->IsInPostLoginState());
}

TEST(AppStateModel, LogoutFromLoginIsAChangeLikeAnyOther) {
    Fixture f;
    LogCapture capture;
    int dispatches = 0;
    auto listener = f.signal->AddListener([&](AppStateChangedArgs) { ++dispatches; });
    // The current state stays LOGIN. What moves in the machine is the previous state, from
    // INITIALIZING to LOGIN.
    f.model->FSM().ChangeState(T::LOGOUT);
    EXPECT_EQ(dispatches, 1);
    EXPECT_TRUE(capture.Contains("AppState Changed LOGIN ---> LOGIN : LOGOUT"));
    EXPECT_EQ(f.model->FSM().PreviousState(), S::LOGIN);
}

TEST(AppStateModel, UndefinedTransitionIsNeitherLoggedNorSignalled) {
    Fixture f;
    LogCapture capture;
    int dispatches = 0;
    auto listener = f.signal->AddListener([&](AppStateChangedArgs) { ++dispatches; });
    // LOGIN has no GO_BACK transition. The error must come before anything is stored, logged or
    // sent, so a caller that catches it finds the model as it was.
    EXPECT_THROW(f.model->FSM().ChangeState(T::GO_BACK), std::runtime_error);
    EXPECT_EQ(f.model->FSM().CurrentState(), S::LOGIN);
    EXPECT_EQ(dispatches, 0);
    EXPECT_TRUE(capture.Lines().empty());
}

// The three properties do not simply follow each other. MATCHING_CUP_PLAYERS counts as lobby but
// skips the achievements check, and FATAL_ERROR counts as post-login without being lobby.
TEST(AppStateModel, DerivedPropertiesByState) {
    // state, post-login, lobby, achievements check
    const std::vector<std::tuple<S, bool, bool, bool>> cases = {
        {S::INITIALIZING, false, false, false},
        {S::EXTERNAL_INIT_MODE, false, false, false},
        {S::LOGIN, false, false, false},
        {S::GAME_SELECT, true, true, true},
        {S::GAME_MODE_SELECT, true, true, true},
        {S::TABLE_SELECT, true, true, true},
        {S::CUP_TABLE_SELECT, true, true, true},
        {S::PREPARE_TABLE_ASSETS, true, false, false},
        {S::MATCHING_PLAYERS, true, false, false},
        {S::MATCHING_CUP_PLAYERS, true, true, false},
        {S::CONNECTING_TO_TABLE, true, false, false},
        {S::PLAYING_GAME, true, false, false},
        {S::FATAL_ERROR, true, false, false},
        {S::MATCHING_FRIENDS, true, false, false},
    };
    LogCapture capture;
    for (const auto& [state, postLogin, lobby, achievements] : cases) {
        SCOPED_TRACE(EnumName(state));
        // A new model for each row, since the added transition starts from LOGIN and there may be
        // no way back from the state it leads to.
        AppStateModel model;
        // Reach the state through a one-off transition of the model's own machine.
        model.FSM().AddTransition(S::LOGIN, state, T::REFRESH);
        // This model was not made by an injector, and the change has to work all the same. For the
        // LOGIN row it is a self-loop.
        model.FSM().ChangeState(T::REFRESH);
        EXPECT_EQ(model.IsInPostLoginState(), postLogin);
        EXPECT_EQ(model.IsInLobby(), lobby);
        EXPECT_EQ(model.ShouldCheckForAchievementsPending(), achievements);
    }
}

TEST(AppStateModel, CurrentGameRaisesOnEveryAssignment) {
    AppStateModel model;
    std::vector<std::optional<GameTypes>> seen;
    auto connection = model.CurrentGameSet.Subscribe(
        [&](std::optional<GameTypes> game) { seen.push_back(game); });
    // Setting the value already held raises the event again, and clearing raises it with an empty
    // optional. A subscriber that cares only about real changes has to compare for itself.
    model.SetCurrentGame(GameTypes::Snooker);
    model.SetCurrentGame(GameTypes::Snooker);
    model.SetCurrentGame(std::nullopt);
    EXPECT_EQ(seen, (std::vector<std::optional<GameTypes>>{GameTypes::Snooker, GameTypes::Snooker,
                                                           std::nullopt}));
    EXPECT_FALSE(model.CurrentGame().has_value());
    model.SetCurrentStake(12);
    EXPECT_EQ(model.CurrentStake(), 12);
}

TEST(AppStateModel, NestedChangeFromASignalListener) {
    Fixture f;
    LogCapture capture;
    std::vector<std::pair<S, S>> screen;  // args current, machine current
    auto listener = f.signal->AddListener([&](AppStateChangedArgs args) {
        // Limits the nested change to the outer transition. Without the check the inner change
        // would call this listener again, and SELECT_GAME is not defined on GAME_MODE_SELECT, so
        // it would throw.
        if (args.Transition == T::GO_TO_LOBBY) {
            f.model->FSM().ChangeState(T::SELECT_GAME);
        }
    });
    auto handler =
        f.model->FSM().StateChanged.Subscribe([&](AppFSM& fsm, const AppStateChangedArgs& args) {
            screen.emplace_back(args.CurrentState, fsm.CurrentState());
        });
    f.model->FSM().ChangeState(T::GO_TO_LOBBY);
    // LOGIN goes to GAME_SELECT, then the signal listener moves on to GAME_MODE_SELECT before the
    // outer change has reached the screen handler. That handler therefore hears the inner change
    // first and the outer one second.
    ASSERT_EQ(screen.size(), 2u);
    EXPECT_EQ(screen[0], std::make_pair(S::GAME_MODE_SELECT, S::GAME_MODE_SELECT));
    // The outer arguments are out of date by now. A handler that needs the present state must ask
    // the machine, not its arguments.
    EXPECT_EQ(screen[1], std::make_pair(S::GAME_SELECT, S::GAME_MODE_SELECT));
}

}  // namespace
}  // namespace baize::core
