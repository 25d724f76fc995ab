/*
 * Tests the generic state machine and the application's transition table. The table tests use
 * ExpectedTable in both directions: each listed move must reach its target, and each unlisted pair
 * within the tested range must throw and leave the machine untouched. The FSM tests cover the
 * StateChanged event: handler order, the shared arguments, nested changes, and handlers that
 * throw. The constructor takes only the starting state, so transitions have to be declared before
 * the first ChangeState.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "core/state/AppStateTable.h"
#include "core/state/FSM.h"

namespace baize::core {
namespace {

using S = AppStates;
using T = AppTransitions;

// One allowed move: in state `from`, `transition` leads to `to`. A pair of `from` and `transition`
// may occur only once, because the sum at the end of the pair test counts on it.
struct Row {
    S from;
    T transition;
    S to;
};

// The application's table, written out independently of DeclareAppTransitions.
const std::vector<Row>& ExpectedTable() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A change to the application's transitions has to be repeated here by hand, and that
    // makes an accidental change show up as a failure.
    static const std::vector<Row> rows = {
        {S::LOGIN, T::GO_TO_LOBBY, S::GAME_SELECT},
        {S::LOGIN, T::START_TUTORIAL, S::TUTORIAL},
        {S::LOGIN, T::LOGOUT, S::LOGIN},
        {S::GAME_SELECT, T::SELECT_GAME, S::GAME_MODE_SELECT},
        {S::GAME_SELECT, T::START_TUTORIAL, S::TUTORIAL},
        {S::GAME_SELECT, T::PROCEED_TO_MATCHING_FRIENDS, S::MATCHING_FRIENDS},
        {S::GAME_SELECT, T::CONNECT_TO_TABLE, S::CONNECTING_TO_TABLE},
        {S::GAME_SELECT, T::LOGOUT, S::LOGIN},
        {S::GAME_MODE_SELECT, T::GO_BACK, S::GAME_SELECT},
        {S::GAME_MODE_SELECT, T::START_TUTORIAL, S::TUTORIAL},
        {S::GAME_MODE_SELECT, T::BEGIN_TRAINING, S::TRAINING},
        {S::GAME_MODE_SELECT, T::SELECT_GAME_MODE, S::TABLE_SELECT},
        {S::GAME_MODE_SELECT, T::SELECT_CUP_MODE, S::CUP_TABLE_SELECT},
        {S::GAME_MODE_SELECT, T::PROCEED_TO_MATCHING_CUP, S::MATCHING_CUP_PLAYERS},
        {S::GAME_MODE_SELECT, T::PROCEED_TO_MATCHING_FRIENDS, S::MATCHING_FRIENDS},
        {S::GAME_MODE_SELECT, T::LOGOUT, S::LOGIN},
        {S::GAME_MODE_SELECT, T::CONNECT_TO_TABLE, S::CONNECTING_TO_TABLE},
        {S::TABLE_SELECT, T::GO_BACK, S::GAME_MODE_SELECT},
        {S::TABLE_SELECT, T::START_TUTORIAL, S::TUTORIAL},
        {S::TABLE_SELECT, T::PROCEED_TO_MATCHING, S::MATCHING_PLAYERS},
        {S::TABLE_SELECT, T::PROCEED_TO_MATCHING_FRIENDS, S::MATCHING_FRIENDS},
        {S::TABLE_SELECT, T::LOGOUT, S::LOGIN},
        {S::TUTORIAL, T::GO_BACK, S::GAME_SELECT},
        {S::TUTORIAL, T::LOGOUT, S::LOGIN},
        {S::TUTORIAL, T::PROCEED_TO_MATCHING, S::MATCHING_PLAYERS},
        {S::TRAINING, T::GO_BACK, S::GAME_MODE_SELECT},
        {S::TRAINING, T::START_TUTORIAL, S::TUTORIAL},
        {S::TRAINING, T::LOGOUT, S::LOGIN},
        {S::CUP_TABLE_SELECT, T::PROCEED_TO_MATCHING_CUP, S::MATCHING_CUP_PLAYERS},
        {S::CUP_TABLE_SELECT, T::START_TUTORIAL, S::TUTORIAL},
        {S::CUP_TABLE_SELECT, T::GO_BACK, S::GAME_MODE_SELECT},
        {S::CUP_TABLE_SELECT, T::LOGOUT, S::LOGIN},
        {S::MATCHING_CUP_PLAYERS, T::GO_BACK, S::GAME_MODE_SELECT},
        {S::MATCHING_CUP_PLAYERS, T::GO_TO_LOBBY, S::GAME_SELECT},
        {S::MATCHING_CUP_PLAYERS, T::CONNECT_TO_TABLE, S::CONNECTING_TO_TABLE},
        {S::MATCHING_CUP_PLAYERS, T::LOGOUT, S::LOGIN},
        {S::MATCHING_PLAYERS, T::GO_BACK, S::GAME_MODE_SELECT},
        {S::MATCHING_PLAYERS, T::CONNECT_TO_TABLE, S::CONNECTING_TO_TABLE},
        {S::MATCHING_PLAYERS, T::GO_TO_LOBBY, S::GAME_SELECT},
        {S::MATCHING_PLAYERS, T::LOGOUT, S::LOGIN},
        {S::CONNECTING_TO_TABLE, T::BEGIN_PLAY, S::PLAYING_GAME},
        {S::CONNECTING_TO_TABLE, T::PROCEED_TO_MATCHING, S::MATCHING_PLAYERS},
        {S::CONNECTING_TO_TABLE, T::PROCEED_TO_MATCHING_CUP, S::MATCHING_CUP_PLAYERS},
        {S::CONNECTING_TO_TABLE, T::GO_TO_LOBBY, S::GAME_SELECT},
        {S::CONNECTING_TO_TABLE, T::LOGOUT, S::LOGIN},
        {S::PLAYING_GAME, T::GO_BACK, S::GAME_SELECT},
        {S::PLAYING_GAME, T::GO_TO_LOBBY, S::GAME_SELECT},
        {S::PLAYING_GAME, T::LOGOUT, S::LOGIN},
        {S::PLAYING_GAME, T::END_PLAY, S::GAME_RESULTS},
        {S::GAME_RESULTS, T::GO_BACK, S::GAME_MODE_SELECT},
        {S::GAME_RESULTS, T::GO_TO_LOBBY, S::GAME_SELECT},
        {S::GAME_RESULTS, T::PLAY_AGAIN, S::PLAYING_GAME},
        {S::GAME_RESULTS, T::BACK_TO_CUP, S::MATCHING_CUP_PLAYERS},
        {S::GAME_RESULTS, T::LOGOUT, S::LOGIN},
        {S::GAME_RESULTS, T::SELECT_GAME_MODE, S::TABLE_SELECT},
        {S::MATCHING_FRIENDS, T::GO_TO_LOBBY, S::GAME_SELECT},
        {S::MATCHING_FRIENDS, T::CONNECT_TO_TABLE, S::CONNECTING_TO_TABLE},
    };
    return rows;
}

// Attempts the transition and returns the error text, or a marker when nothing was thrown, so that
// a comparison fails with readable output. On success the machine really has moved. Only
// std::runtime_error is caught; an exception of another family leaves the function and fails the
// test.
std::string ErrorOf(AppFSM& fsm, T transition) {
    try {
        fsm.ChangeState(transition);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(AppStateTable, HasThirteenSourcesAndFiftySevenTransitions) {
    std::set<S> sources;
    for (const auto& row : ExpectedTable()) {
        sources.insert(row.from);
    }
    // The set folds the rows of one source together, 57 rows into 13 states. The number 57 is used
    // again in the sum of the pair test, so adding or removing a row means changing both places.
    EXPECT_EQ(sources.size(), 13u);
    EXPECT_EQ(ExpectedTable().size(), 57u);
}

TEST(AppStateTable, EveryDefinedTransitionLeadsToItsTarget) {
    for (const auto& row : ExpectedTable()) {
        SCOPED_TRACE(EnumName(row.from) + " / " + EnumName(row.transition));
        // Each row starts a new machine directly in its source state. No chain of earlier moves is
        // needed, and a failure in one row cannot affect the next.
        AppFSM fsm(row.from);
        DeclareAppTransitions(fsm);
        // The question must not move the machine: the change right after it still has to start
        // from row.from, as the previous state shows.
        EXPECT_TRUE(fsm.CanChangeState(row.transition));
        fsm.ChangeState(row.transition);
        EXPECT_EQ(fsm.CurrentState(), row.to);
        EXPECT_EQ(fsm.PreviousState(), row.from);
    }
}

TEST(AppStateTable, EveryOtherPairThrowsAndChangesNothing) {
    std::set<std::pair<S, T>> defined;
    std::set<S> sources;
    for (const auto& row : ExpectedTable()) {
        defined.insert({row.from, row.transition});
        sources.insert(row.from);
    }
    int undefined = 0;
    // The loops visit state values 0 to 20 and transition values 0 to 32, which is 21 * 33 = 693
    // pairs. An enumerator beyond these limits is not visited until the limits and the sum at the
    // end are raised.
    for (int s = 0; s <= 20; ++s) {
        for (int t = 0; t <= 32; ++t) {
            const auto state = static_cast<S>(s);
            const auto transition = static_cast<T>(t);
            if (defined.contains({state, transition})) {
                continue;
            }
            ++undefined;
            AppFSM fsm(state);
            DeclareAppTransitions(fsm);
            int calls = 0;
            auto connection = fsm.StateChanged.Subscribe([&](AppFSM&, const auto&) { ++calls; });
            // There are two kinds of error. A state with at least one row names both the
            // transition and the state, as for GO_BACK on LOGIN; a state without rows, such as
            // FATAL_ERROR, names only itself.
            const std::string expected =
                sources.contains(state)
                    ? "Unexpected transition: " + EnumName(transition) +
                          " on state: " + EnumName(state) + "."
                    : "State: " + EnumName(state) + " does not have any transitions.";
            EXPECT_FALSE(fsm.CanChangeState(transition));
            EXPECT_EQ(ErrorOf(fsm, transition), expected);
            EXPECT_EQ(fsm.CurrentState(), state);
            // INITIALIZING is what a machine reports as its previous state before its first
            // change, so finding it here shows that the failed attempt recorded nothing.
            EXPECT_EQ(fsm.PreviousState(), S::INITIALIZING);
            EXPECT_EQ(calls, 0);
        }
    }
    // 693 - 57 = 636 pairs. The sum also proves that each listed row lies within the loop limits,
    // since a row outside them would not have been skipped and the count would be too high.
    EXPECT_EQ(undefined, 21 * 33 - 57);
}

TEST(AppStateTable, ErrorTexts) {
    // The pair test composes its expected text with EnumName, so a wrong name could appear on both
    // sides there. The literals here pin the names themselves. MATCHING_FRIENDS has rows but none
    // for LOGOUT, which gives the first form of the message.
    const std::tuple<S, T, const char*> cases[] = {
        {S::LOGIN, T::GO_BACK, "Unexpected transition: GO_BACK on state: LOGIN."},
        {S::MATCHING_FRIENDS, T::LOGOUT,
         "Unexpected transition: LOGOUT on state: MATCHING_FRIENDS."},
        {S::TUTORIAL, T::START_TUTORIAL,
         "Unexpected transition: START_TUTORIAL on state: TUTORIAL."},
        {S::FATAL_ERROR, T::LOGOUT, "State: FATAL_ERROR does not have any transitions."},
        {S::INITIALIZING, T::BACK_TO_MAIN, "State: INITIALIZING does not have any transitions."},
    };
    for (const auto& [state, transition, text] : cases) {
        AppFSM fsm(state);
        DeclareAppTransitions(fsm);
        // ErrorOf returns a std::string, so this compares the characters and not the pointers.
        EXPECT_EQ(ErrorOf(fsm, transition), text);
    }
}

TEST(FSM, HandlersShareOneArgumentsObjectInSubscriptionOrder) {
    AppFSM fsm(S::LOGIN);
    DeclareAppTransitions(fsm);
    std::vector<std::string> order;
    // Kept only for its address, which the second handler compares during the same ChangeState
    // call. The object must not be read through it later.
    const AppStateChangedArgs* seen = nullptr;
    auto first = fsm.StateChanged.Subscribe([&](AppFSM& sender, const AppStateChangedArgs& args) {
        order.push_back("first");
        EXPECT_EQ(&sender, &fsm);
        EXPECT_EQ(args.CurrentState, S::GAME_SELECT);
        EXPECT_EQ(args.PreviousState, S::LOGIN);
        EXPECT_EQ(args.Transition, T::GO_TO_LOBBY);
        // The machine is updated before the handlers run, so a handler sees the new state from
        // either source.
        EXPECT_EQ(args.CurrentState, sender.CurrentState());
        EXPECT_EQ(args.PreviousState, sender.PreviousState());
        seen = &args;
    });
    auto second = fsm.StateChanged.Subscribe([&](AppFSM&, const AppStateChangedArgs& args) {
        order.push_back("second");
        // The same address means that no copy is made per handler. If the first handler had not
        // run yet, `seen` would still be null and this would fail.
        EXPECT_EQ(&args, seen);
    });
    fsm.ChangeState(T::GO_TO_LOBBY);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST(FSM, HandlerThatChangesStateAgain) {
    AppFSM fsm(S::LOGIN);
    DeclareAppTransitions(fsm);
    std::vector<std::tuple<S, S, S>> later;  // args current, args previous, machine current
    auto first = fsm.StateChanged.Subscribe([&](AppFSM& sender, const AppStateChangedArgs& args) {
        // Only the outer change may trigger the inner one. The inner change calls this handler
        // too, and a second SELECT_GAME from GAME_MODE_SELECT would throw.
        if (args.Transition == T::GO_TO_LOBBY) {
            sender.ChangeState(T::SELECT_GAME);
        }
    });
    auto second = fsm.StateChanged.Subscribe([&](AppFSM& sender, const AppStateChangedArgs& args) {
        later.emplace_back(args.CurrentState, args.PreviousState, sender.CurrentState());
    });
    fsm.ChangeState(T::GO_TO_LOBBY);
    // The inner change is announced first; the outer change's later handlers still get the
    // outer arguments while the machine already holds the newer state.
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[0], std::make_tuple(S::GAME_MODE_SELECT, S::GAME_SELECT, S::GAME_MODE_SELECT));
    // The inner change does not overwrite the outer arguments, which still say LOGIN to
    // GAME_SELECT. Only the third element, read from the machine at the time of the call, has
    // moved on.
    EXPECT_EQ(later[1], std::make_tuple(S::GAME_SELECT, S::LOGIN, S::GAME_MODE_SELECT));
}

TEST(FSM, LaterDefinitionReplacesEarlierAndSelfLoopsAreChanges) {
    // Local enumerations keep this test independent of the application's table.
    enum class Light { Off, On };
    enum class Switch { Flip, Break };
    FSM<Light, Switch> fsm(Light::Off);
    // This only builds a value holding target and trigger. It takes effect once AddTransitions
    // stores it under a source state.
    const auto definition = FSM<Light, Switch>::CreateTransition(Switch::Flip, Light::On);
    EXPECT_EQ(definition.State, Light::On);
    EXPECT_EQ(definition.Transition, Switch::Flip);
    fsm.AddTransitions(Light::Off, {definition});
    // The order is source, target, trigger, unlike Row, which has the transition in the middle.
    // With two equal states, as here, a swap of the first two would go unnoticed.
    fsm.AddTransition(Light::Off, Light::Off, Switch::Flip);  // replaces the first
    int calls = 0;
    auto connection = fsm.StateChanged.Subscribe([&](auto&, const auto&) { ++calls; });
    fsm.ChangeState(Switch::Flip);
    // Off instead of On shows that the second definition won. Although the state is the same as
    // before, the event is still raised once.
    EXPECT_EQ(fsm.CurrentState(), Light::Off);
    EXPECT_EQ(fsm.PreviousState(), Light::Off);
    EXPECT_EQ(calls, 1);
    // Enumerations without member names are written as numbers.
    try {
        fsm.ChangeState(Switch::Break);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        // Break is the second enumerator, value 1, and Off the first, value 0. Off does have a
        // transition, so the message is the form that names both.
        EXPECT_EQ(std::string(error.what()), "Unexpected transition: 1 on state: 0.");
    }
}

TEST(FSM, ThrowingHandlerReachesTheCallerAfterTheChange) {
    AppFSM fsm(S::LOGIN);
    DeclareAppTransitions(fsm);
    // std::logic_error is not derived from std::runtime_error, so it cannot be confused with the
    // machine's own error for an undefined transition.
    auto connection = fsm.StateChanged.Subscribe(
        [](AppFSM&, const AppStateChangedArgs&) { throw std::logic_error("handler"); });
    EXPECT_THROW(fsm.ChangeState(T::GO_TO_LOBBY), std::logic_error);
    // The new state was stored before the handler ran and is not rolled back. A caller that
    // catches a handler's exception must treat the change as made.
    EXPECT_EQ(fsm.CurrentState(), S::GAME_SELECT);
}

}  // namespace
}  // namespace baize::core
