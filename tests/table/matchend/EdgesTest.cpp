/*
 * Checks what the table does at its edges: rematch replies, conceding, lost connections and cue
 * changes. Input comes in as server messages or as signals from the root injector. The outcome is
 * read from the state machine, the window stack, the messages recorded by the scripted connection
 * and the counters filled by the constructor's listeners. Much of it depends on the state the game
 * is in, so the tests walk there with Go before they act.
 */
#include <string>
#include <vector>

#include "core/models/TableConnectionModel.h"
#include "core/signals/MatchmakingSignals.h"
#include "core/signals/ServerReplySignals.h"
#include "shell/windows/WindowContentVO.h"
#include "shell/windows/WindowManagerModel.h"
#include "table/matchend/MatchEndFixture.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/TableModel.h"

namespace baize::table::testing {
namespace {

using net::SimpleConnectionStatuses;

class EdgesTest : public MatchEndFixture {
protected:
    EdgesTest() {
        FirstLayout();
        connections +=
            Get<OpponentLeftTableSignal>()->AddListener([this] { heard.push_back("left"); });
        connections += Get<OpponentRequestedRematchSignal>()->AddListener(
            [this] { heard.push_back("wants"); });
        connections += Get<RematchSuccededSignal>()->AddListener([this] { heard.push_back("ok"); });
        connections +=
            root.Injector().Get<core::CloseAllWindowsSignal>()->AddListener([this] { ++closeAll; });
        connections += root.Injector().Get<core::ShowLostConnectionWindowSignal>()->AddListener(
            [this] { ++lostDialogs; });
        connections += root.Injector().Get<core::FailReconnectingToTableSignal>()->AddListener(
            [this] { ++rejoinFailures; });
    }

    // Names of the sent messages in order, without the cue movement messages, which would
    // otherwise get in the way of exact comparisons.
    std::vector<std::string> Sent() const {
        std::vector<std::string> names;
        for (const auto& [name, body] : scripted->sent) {
            if (name != "table_cue_move") {
                names.push_back(name);
            }
        }
        return names;
    }
    shell::WindowManagerModel& Stack() { return *root.Injector().Get<shell::WindowManagerModel>(); }
    // Puts one modal window on the stack, so that a later count of 0 proves that something closed
    // it.
    void OpenWindow() {
        auto& object = root.engine.GetScene().CreateObject("Window");
        Stack().ShowWindow(
            std::make_shared<shell::WindowContentVO>(object, false, shell::Window::MODAL, true), 0);
        ASSERT_EQ(Stack().Count(), 1);
    }

    std::vector<std::string> heard;
    int closeAll = 0;
    int lostDialogs = 0;
    int rejoinFailures = 0;
    engine::ConnectionSet connections;
};

TEST_F(EdgesTest, RematchStatusesMapToTheirSignalsAndUnknownOnesAreIgnored) {
    // The match is exact: lower case "success", a trailing space and an empty status raise
    // nothing, so six messages leave three entries.
    for (const char* status : {"Opponent has left table", "Opponent wants rematch", "Success",
                               "success", "Opponent wants rematch ", ""}) {
        Receive("rematch", std::string("{\"status\":\"") + status + "\"}");
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"left", "wants", "ok"}));
}

TEST_F(EdgesTest, TheRematchButtonAsksTheGamestateService) {
    Get<RematchRequestedSignal>()->Dispatch();
    EXPECT_EQ(rematch->asked, 1);
}

TEST_F(EdgesTest, SuccessFromTheResultsStartsTheNextGame) {
    Go({T::GO_TO_LOBBY, T::CONNECT_TO_TABLE, T::BEGIN_PLAY, T::END_PLAY});
    // Set by hand so that the handler has something to clear; the next test sets the same flag and
    // expects it to survive.
    table->IsBetweenGames.SetValue(true);
    OpenWindow();
    Receive("rematch", R"({"status":"Success"})");
    EXPECT_EQ(State(), S::PLAYING_GAME);
    EXPECT_FALSE(table->IsBetweenGames.Value());
    EXPECT_EQ(closeAll, 1);
    EXPECT_EQ(Stack().Count(), 0);
}

TEST_F(EdgesTest, SuccessWhilePlayingOnlyClosesTheWindows) {
    Go({T::GO_TO_LOBBY, T::CONNECT_TO_TABLE, T::BEGIN_PLAY});
    table->IsBetweenGames.SetValue(true);
    OpenWindow();
    // The same reply during play takes a shorter path: the stack is emptied, but without the
    // close-all signal, and neither the state nor the between-games flag changes.
    Receive("rematch", R"({"status":"Success"})");
    EXPECT_EQ(State(), S::PLAYING_GAME);
    EXPECT_TRUE(table->IsBetweenGames.Value());
    EXPECT_EQ(closeAll, 0);
    EXPECT_EQ(Stack().Count(), 0);
}

TEST_F(EdgesTest, ConcedeSendsSurrenderAndLeavesOnlyWithInstantConcede) {
    Go({T::GO_TO_LOBBY, T::CONNECT_TO_TABLE, T::BEGIN_PLAY});
    root.Injector().Get<core::ConcedeConfirmedSignal>()->Dispatch();
    EXPECT_EQ(Sent(), std::vector<std::string>{"surrender"});
    // The body is compared as raw text, so the key and the number 0 have to be written exactly
    // like this.
    EXPECT_EQ(scripted->sent.back().second, R"({"immediately":0})");
    EXPECT_EQ(State(), S::PLAYING_GAME);
    EXPECT_EQ(scripted->disconnects, 0);

    // With this feature on, the same confirmation sends surrender again and then also disconnects
    // and returns to game select. The list still holds the first message, hence two entries.
    features->AddFeature("instant_concede", true);
    root.Injector().Get<core::ConcedeConfirmedSignal>()->Dispatch();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"surrender", "surrender"}));
    EXPECT_EQ(scripted->disconnects, 1);
    EXPECT_EQ(State(), S::GAME_SELECT);
}

TEST_F(EdgesTest, ALostTableConnection) {
    // The first two fields are the input: the gamestate connection's status and the value put in
    // the Reconnect flag. The others are the expected state, the number of lost connection dialogs
    // and the number of rejoin failures once the delay is over.
    struct Case {
        SimpleConnectionStatuses gamestate;
        bool rejoined;
        S state;
        int dialogs;
        int rejoinFailures;
    };
    constexpr auto kReady = SimpleConnectionStatuses::CONNECTION_STATUS_READY;
    constexpr auto kLost = SimpleConnectionStatuses::CONNECTION_STATUS_DISCONNECTED;
    // With the gamestate connection ready the player leaves the table and gets either the dialog
    // or, after a failed rejoin, the delayed failure signal. With it lost or reconnecting the game
    // stays in play and neither is raised, even when the flag was set.
    for (const Case c :
         {Case{kReady, false, S::GAME_SELECT, 1, 0}, Case{kReady, true, S::GAME_SELECT, 0, 1},
          Case{kLost, true, S::PLAYING_GAME, 0, 0},
          Case{SimpleConnectionStatuses::CONNECTION_STATUS_RECONNECTING, false, S::PLAYING_GAME, 0,
               0}}) {
        SCOPED_TRACE(static_cast<int>(c.gamestate) * 10 + c.rejoined);
        auto& fsm = root.Injector().Get<core::AppStateModel>()->FSM();
        // The cases share one fixture. The first two end in game select and need no step back, but
        // the third stays in play, so the fourth has to return to the lobby before it can connect.
        if (fsm.CurrentState() != S::GAME_SELECT) {
            Go({T::GO_TO_LOBBY});
        }
        Go({T::CONNECT_TO_TABLE, T::BEGIN_PLAY});
        lostDialogs = rejoinFailures = 0;
        auto input = Get<InputEnabledModel>();
        // Lowered for each case, so finding it raised afterwards proves that this dispatch did it.
        input->IsOverlayWindowOpened.SetValue(false);
        statuses->PlayerServiceConnectionStatus = c.gamestate;
        root.connection->Reconnect = c.rejoined;

        root.Injector().Get<core::TableConnectionIssueSignal>()->Dispatch(
            core::ErrorTypes::LOST_SERVER_CONNECTION);
        EXPECT_TRUE(input->IsOverlayWindowOpened.Value());
        EXPECT_EQ(fsm.CurrentState(), c.state);
        EXPECT_FALSE(root.connection->Reconnect);
        EXPECT_EQ(lostDialogs, c.dialogs);
        EXPECT_EQ(rejoinFailures, 0);
        // The rejoin failure is delayed: it is absent right after the signal and at 0.4 s, and has
        // arrived by 0.6 s.
        Frames(0.4);
        EXPECT_EQ(rejoinFailures, 0);
        Frames(0.2);
        EXPECT_EQ(rejoinFailures, c.rejoinFailures);
    }
}

TEST_F(EdgesTest, TheRejoinFailureComesEvenWhenTheTableIsGone) {
    Go({T::GO_TO_LOBBY, T::CONNECT_TO_TABLE, T::BEGIN_PLAY});
    statuses->PlayerServiceConnectionStatus = SimpleConnectionStatuses::CONNECTION_STATUS_READY;
    root.connection->Reconnect = true;
    root.Injector().Get<core::TableConnectionIssueSignal>()->Dispatch(
        core::ErrorTypes::LOST_SERVER_CONNECTION);
    // The table's view goes away during the delay. The failure must still arrive, so the wait
    // cannot depend on that object staying alive.
    root.engine.GetScene().Destroy(view->Object());
    Frames(0.6);
    EXPECT_EQ(rejoinFailures, 1);
    EXPECT_EQ(lostDialogs, 0);
}

TEST_F(EdgesTest, ALostCupConnectionShowsTheDialogOnlyWithTheGamestateUp) {
    auto issue = root.Injector().Get<core::CupConnectionIssueSignal>();
    // The gamestate connection has not been set to ready yet, so the first issue shows no dialog;
    // the second, after the change, shows one.
    issue->Dispatch(core::ErrorTypes::LOST_SERVER_CONNECTION);
    EXPECT_EQ(lostDialogs, 0);
    statuses->PlayerServiceConnectionStatus = SimpleConnectionStatuses::CONNECTION_STATUS_READY;
    issue->Dispatch(core::ErrorTypes::LOST_SERVER_CONNECTION);
    EXPECT_EQ(lostDialogs, 1);
}

TEST_F(EdgesTest, ACueBoughtOrChosenTellsTheOpponent) {
    // The two bodies differ and one is not even JSON, yet each signal sends one update, so the
    // content plays no part.
    root.Injector().Get<core::OnBuyCueMessageSignal>()->Dispatch("{}");
    root.Injector().Get<core::OnSelectCueMessageSignal>()->Dispatch("whatever");
    EXPECT_EQ(Sent(),
              (std::vector<std::string>{"player_profile_updated", "player_profile_updated"}));
}

}  // namespace
}  // namespace baize::table::testing
