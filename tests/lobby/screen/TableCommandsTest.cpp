/*
 * Checks how the lobby opens its online, practice and tutorial tables and how the app state
 * machine finds a way back when it has to leave a state. Table tests register a bare scene
 * template, or deliberately omit it, then trigger the command by its bound signal or by entering
 * the connecting state. They then look for the clone in the scene and at the game type in the
 * table model. The lobby must be open before a command signal is dispatched, since the binding
 * lives in the lobby's own context. The way-back tests need no lobby.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "core/state/AppStateFlow.h"
#include "core/state/AppStateModel.h"
#include "lobby/OpenTableCommands.h"
#include "support/LogCapture.h"
#include "table/context/TableContextView.h"

namespace baize::lobby::testing {
namespace {

using core::AppStates;
using core::AppTransitions;
using core::GameTypes;
using core::RealGameTypes;
using ::testing::IsEmpty;

class TableCommands : public LobbyFixture {
protected:
    // A table scene template: the view only, so the scene is seen arriving.
    void AddTable(const char* path) {
        engine.Templates().Register(path, [](engine::SceneObject& object) {
            object.AddComponent<table::TableContextView>(table::TypeOfGame::SINGLEPLAYER);
        });
    }
    // Looks up each possible clone by name, so the result is the number of kinds of table present:
    // two clones of the same template would still count as one.
    int Tables() {
        int count = 0;
        for (const char* name : {"MultiplayerTableConnection(Clone)",
                                 "SingleplayerTableScene(Clone)", "TutorialTableScene(Clone)"}) {
            count += engine.GetScene().Find(name) != nullptr ? 1 : 0;
        }
        return count;
    }
    core::TableConnectionModel& Table() { return *Get<core::TableConnectionModel>(); }
    template <class C>
    void Run() {
        // The lobby context's binding runs the command; the root only has the way back.
        lobby->GetComponent<LobbyContextView>()
            ->GetContext()
            ->GetInjector()
            .Get<typename Signal<C>::type>()
            ->Dispatch();
    }
    // Maps a command to the signal that triggers it. It is declared without a body, so Run with an
    // unmapped command does not compile; a new command needs a specialization below, ahead of its
    // first use.
    template <class C>
    struct Signal;
};

template <>
struct TableCommands::Signal<CreateTableCommand> {
    using type = core::CreateTableSignal;
};
template <>
struct TableCommands::Signal<OpenPracticeCommand> {
    using type = core::OpenPracticeSignal;
};
template <>
struct TableCommands::Signal<OpenTutorialCommand> {
    using type = core::OpenTutorialSignal;
};

TEST_F(TableCommands, WithoutAReadyConnectionNoTableOpensAndTheLobbyComesBack) {
    // The template is registered, so the reconnecting service is the one reason why no table
    // opens.
    AddTable(CreateTableCommand::kTemplate);
    OpenLobby();
    int couldnt = 0;
    auto failed = Get<core::CouldntCreateTableSignal>()->AddListener([&couldnt] { ++couldnt; });
    Get<core::LogicConnectionStatusModel>()->PlayerServiceConnectionStatus =
        net::SimpleConnectionStatuses::CONNECTION_STATUS_RECONNECTING;
    // Entering the state is enough to start the command; nothing is dispatched by hand here or in
    // the next test.
    GoTo(AppStates::CONNECTING_TO_TABLE);
    Wait(0.75);
    // Exactly one failure signal is expected, because a second would ask for a way back from the
    // state already reached.
    EXPECT_EQ(couldnt, 1);
    EXPECT_EQ(AppState().FSM().CurrentState(), AppStates::GAME_SELECT);
    EXPECT_EQ(Tables(), 0);
}

TEST_F(TableCommands, AReadyConnectionOpensTheOnlineTable) {
    AddTable(CreateTableCommand::kTemplate);
    OpenLobby();
    Get<core::LogicConnectionStatusModel>()->PlayerServiceConnectionStatus =
        net::SimpleConnectionStatuses::CONNECTION_STATUS_READY;
    GoTo(AppStates::CONNECTING_TO_TABLE);
    Wait(0.75);
    EXPECT_EQ(Tables(), 1);
    EXPECT_EQ(AppState().FSM().CurrentState(), AppStates::CONNECTING_TO_TABLE);
}

// The practice table's game by the current game, whatever variant was played before.
struct PracticeCase {
    GameTypes game;
    RealGameTypes before;
    RealGameTypes table;
};

class PracticeTable : public TableCommands, public ::testing::WithParamInterface<PracticeCase> {};

TEST_P(PracticeTable, TakesTheFamilysRealGame) {
    AddTable(OpenPracticeCommand::kTemplate);
    OpenLobby();
    AppState().SetCurrentGame(GetParam().game);
    // Set after SetCurrentGame, so the old variant stands whatever that call does to it. Both the
    // app state and the table model carry it, and a command that trusted either would open the
    // wrong table.
    AppState().RealGameType = GetParam().before;
    Table().GameType = GetParam().before;
    Run<OpenPracticeCommand>();
    EXPECT_EQ(Table().GameType, GetParam().table);
    EXPECT_EQ(Tables(), 1);
}

// In each row the earlier variant differs from the expected game, so an untouched value fails.
// Both snooker variants must fall back to plain Snooker.
INSTANTIATE_TEST_SUITE_P(
    Lobby, PracticeTable,
    ::testing::Values(
        PracticeCase{GameTypes::Billiard8UK, RealGameTypes::Billiard8, RealGameTypes::Billiard8UK},
        PracticeCase{GameTypes::Snooker, RealGameTypes::SnookerExpert, RealGameTypes::Snooker},
        PracticeCase{GameTypes::Snooker, RealGameTypes::SnookerSix, RealGameTypes::Snooker},
        PracticeCase{GameTypes::Billiard9, RealGameTypes::Billiard8UK, RealGameTypes::Billiard9}));

TEST_F(TableCommands, TheTutorialIsAlwaysSnooker) {
    AddTable(OpenTutorialCommand::kTemplate);
    OpenLobby();
    AppState().SetCurrentGame(GameTypes::Billiard8);
    Table().GameType = RealGameTypes::Billiard8;
    Run<OpenTutorialCommand>();
    EXPECT_EQ(Table().GameType, RealGameTypes::Snooker);
    EXPECT_EQ(Tables(), 1);
}

TEST_F(TableCommands, AMissingTemplateOpensNothingAndChangesNothing) {
    OpenLobby();
    // The connection is ready, so the online command gets past that condition and is stopped by
    // its missing template.
    Get<core::LogicConnectionStatusModel>()->PlayerServiceConnectionStatus =
        net::SimpleConnectionStatuses::CONNECTION_STATUS_READY;
    AppState().SetCurrentGame(GameTypes::Billiard8);
    Table().GameType = RealGameTypes::Billiard9;
    baize::testing::LogCapture log;
    Run<CreateTableCommand>();
    Run<OpenPracticeCommand>();
    Run<OpenTutorialCommand>();
    EXPECT_EQ(Tables(), 0);
    // Practice would have written Billiard8 and the tutorial Snooker, so the surviving Billiard9
    // shows that the model is changed only once the table can be opened.
    EXPECT_EQ(Table().GameType, RealGameTypes::Billiard9);
    for (const char* path : {CreateTableCommand::kTemplate, OpenPracticeCommand::kTemplate,
                             OpenTutorialCommand::kTemplate}) {
        EXPECT_TRUE(log.Contains(path)) << path;
    }
    EXPECT_EQ(AppState().FSM().CurrentState(), AppStates::LOGIN);
}

// The way back: GO_BACK where the state has it, else to the lobby.
struct BackCase {
    AppStates from;
    AppStates to;
};

class WayBack : public TableCommands, public ::testing::WithParamInterface<BackCase> {};

TEST_P(WayBack, LeavesTheState) {
    GoTo(GetParam().from);
    // Dispatched on the root context without opening the lobby, which shows that the way back does
    // not depend on the lobby being there.
    Get<core::CouldntCreateTableSignal>()->Dispatch();
    EXPECT_EQ(AppState().FSM().CurrentState(), GetParam().to);
}

// TABLE_SELECT goes back one step to the mode list, which proves that the state's own GO_BACK is
// preferred over the jump to the lobby.
INSTANTIATE_TEST_SUITE_P(
    Lobby, WayBack,
    ::testing::Values(BackCase{AppStates::CONNECTING_TO_TABLE, AppStates::GAME_SELECT},
                      BackCase{AppStates::MATCHING_FRIENDS, AppStates::GAME_SELECT},
                      BackCase{AppStates::TABLE_SELECT, AppStates::GAME_MODE_SELECT},
                      BackCase{AppStates::PLAYING_GAME, AppStates::GAME_SELECT}));

TEST_F(TableCommands, WithNoWayBackTheStateStaysAndItIsLogged) {
    // A separate state machine is built directly in FATAL_ERROR, so the app's own one need not be
    // driven there.
    core::AppFSM fsm(AppStates::FATAL_ERROR);
    baize::testing::LogCapture log;
    EXPECT_FALSE(core::AppStateFlow::GoBackOrToLobby(fsm));
    EXPECT_EQ(fsm.CurrentState(), AppStates::FATAL_ERROR);
    EXPECT_TRUE(log.Contains("No way back"));
}

TEST_F(TableCommands, ATransitionTheStateLacksIsTakenAtTheFirstStateThatHasIt) {
    GoTo(AppStates::TUTORIAL);
    // TUTORIAL has no such transition, so the request waits. The GO_BACK below reaches a state
    // that has it, and the waiting transition is taken as part of that same change.
    core::AppStateFlow::ChangeStateWhenPossible(AppState().FSM(), AppTransitions::CONNECT_TO_TABLE);
    EXPECT_EQ(AppState().FSM().CurrentState(), AppStates::TUTORIAL);
    Change(AppTransitions::GO_BACK);
    EXPECT_EQ(AppState().FSM().CurrentState(), AppStates::CONNECTING_TO_TABLE);
    // Once only.
    Change(AppTransitions::GO_TO_LOBBY);
    EXPECT_EQ(AppState().FSM().CurrentState(), AppStates::GAME_SELECT);
}

}  // namespace
}  // namespace baize::lobby::testing
