/*
 * Drives the online table's controllers against a scripted connection that records what is sent
 * and hands out queued messages. App state transitions and the connection models are set first,
 * then the table is opened and frames are run, since the controllers act as frames pass. The tests
 * follow the table from connecting to its destruction, and check when aim and cue-ball positions
 * are streamed. The last one covers the selectors that remove pieces from an online scene.
 */
#include <string>
#include <vector>

#include "common/spawn/TemplateSpawner.h"
#include "core/models/TableConnectionModel.h"
#include "engine/template/ObjectTemplate.h"
#include "shell/transitions/ChangeSceneSignal.h"
#include "shell/transitions/MultiplayerTableAnimation.h"
#include "table/match/MatchFixture.h"
#include "table/match/MatchSelectors.h"
#include "table/match/MultiplayerTableController.h"
#include "table/match/MultiplayerTableTemplates.h"
#include "table/match/UpdateAlphaController.h"
#include "table/match/UpdateWhiteBallController.h"
#include "table/models/CueModel.h"
#include "table/models/DragModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/StateInTable.h"
#include "table/physics/BallModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/signals/TableSignals.h"

namespace baize::table::testing {
namespace {

using core::AppStates;
using T = core::AppTransitions;

class ControllerTest : public MatchFixture {
protected:
    // The connection template's root: the table context and its controller.
    void Start(const std::string& location) {
        // Location and credentials must be in place before the frame at the end, because the
        // controller connects during it.
        root.connection->Location = location;
        auto credentials = root.Injector().Get<core::GamestateConnectionModel>();
        credentials->host = "10.0.0.9";
        credentials->ports = "4000,4001";
        credentials->group_id = 3;
        credentials->SetSid("sid-x");
        OpenTable(core::RealGameTypes::Billiard8, core::GameTypes::Billiard8);
        controller = &view->Object().AddComponent<MultiplayerTableController>();
        // The watch is taken while the object exists. Later tests destroy the table, and the view
        // and controller pointers cannot be used to find that out.
        object = view->Object().Watch();
        Frame();
    }

    bool Alive() const { return object.Alive(); }

    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& [message, body] : scripted->sent) {
            // Counts by message name, so other traffic on the connection does not disturb the
            // result.
            n += message == name ? 1 : 0;
        }
        return n;
    }

    MultiplayerTableController* controller = nullptr;
    engine::LifetimeWatch object;
};

TEST_F(ControllerTest, TheConnectionTemplateOpensAnOnlineTableThatAnnouncesItselfAndConnects) {
    MultiplayerTableTemplates::Register(root.engine.Templates());
    // The screen announces itself through this signal, so it has to be bound and listened to
    // before the template is instantiated.
    root.Injector().BindSingleton<shell::ChangeSceneSignal>(inject::Scope::CrossContext);
    std::vector<engine::SceneObject*> announced;
    auto c = root.Injector().Get<shell::ChangeSceneSignal>()->AddListener(
        [&](engine::Ref<engine::SceneObject> screen, bool) { announced.push_back(screen.Get()); });
    root.connection->Location = "T3";
    root.Injector().Get<core::GamestateConnectionModel>()->SetSid("sid-y");
    Go({T::GO_TO_LOBBY, T::CONNECT_TO_TABLE});

    // Opened as the lobby opens it: instantiated, its view injected, its context created.
    const auto* connection = root.engine.Templates().Find(MultiplayerTableTemplates::kConnection);
    ASSERT_NE(connection, nullptr);
    auto& screen = root.engine.GetScene().Instantiate(*connection);
    view = screen.GetComponent<TableContextView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->type, TypeOfGame::MULTIPLAYER);
    // The view needs its own injection before it can create the table context. The service is then
    // injected from that context, and the first frame starts the controller with everything in
    // place.
    root.Injector().Inject(*view);
    view->CreateContext();
    Injector().Inject(*service);
    service->SetCorutineLauncher(&runner);
    Frame();

    EXPECT_NE(screen.GetComponent<shell::MultiplayerTableAnimation>(), nullptr);
    // Comparing the whole list checks two things: the announced object is the screen itself, and
    // it is announced once.
    EXPECT_EQ(announced, (std::vector<engine::SceneObject*>{&screen}));
    ASSERT_EQ(scripted->inits.size(), 1u);
    EXPECT_EQ(scripted->inits[0].locationId, "T3");
    EXPECT_TRUE(device->KeepScreenAwake());
}

TEST_F(ControllerTest, ConnectsPollsOneMessagePerFrameAndDisconnectsWhenDestroyed) {
    Go({T::GO_TO_LOBBY, T::CONNECT_TO_TABLE});
    Start("T7");
    ASSERT_EQ(scripted->inits.size(), 1u);
    const auto& init = scripted->inits[0];
    EXPECT_EQ(init.host, "10.0.0.9");
    EXPECT_EQ(init.ports, "4000,4001");
    EXPECT_EQ(init.locationId, "T7");
    EXPECT_EQ(init.sid, "sid-x");
    EXPECT_EQ(init.playerId, kMe);
    EXPECT_EQ(init.groupId, 3);
    EXPECT_TRUE(device->KeepScreenAwake());

    // Both messages wait in the queue, but one frame handles one of them: the move id is 4 after
    // the first and 5 after the second.
    scripted->QueueMessage("ball_logic", R"({"game_move_id":4})");
    scripted->QueueMessage("ball_logic", R"({"game_move_id":5})");
    Frame();
    EXPECT_EQ(table->GameMoveId, 4);
    Frame();
    EXPECT_EQ(table->GameMoveId, 5);

    root.engine.GetScene().Destroy(view->Object());
    Frame();
    EXPECT_FALSE(Alive());
    // Destroying the table must close the connection and let the screen sleep again, as nothing
    // else in the test asks for either.
    EXPECT_EQ(scripted->disconnects, 1);
    EXPECT_FALSE(device->KeepScreenAwake());
}

TEST_F(ControllerTest, AnEmptyLocationGoesToTheLobbyAndReportsTheFailureLater) {
    Go({T::GO_TO_LOBBY, T::CONNECT_TO_TABLE});
    int failures = 0;
    auto c = root.Injector().Get<core::FailReconnectingToTableSignal>()->AddListener(
        [&] { ++failures; });
    Start("");
    // Without a location no connection is tried, and the app state is back at the game selection
    // by the end of the first frame.
    EXPECT_TRUE(scripted->inits.empty());
    EXPECT_EQ(root.Injector().Get<core::AppStateModel>()->FSM().CurrentState(),
              AppStates::GAME_SELECT);
    Frame();
    // Leaving the connect for the lobby ends the table scene.
    EXPECT_FALSE(Alive());
    // The report comes about two seconds later: none after 1.8 s, one after a further 0.3 s. The
    // table is gone by then, so the report cannot depend on it. The listener hangs on the root's
    // signal for the same reason.
    Frames(1.8);
    EXPECT_EQ(failures, 0);
    Frames(0.3);
    EXPECT_EQ(failures, 1);
}

TEST_F(ControllerTest, OnlyGivingUpTheConnectLeavesTheTable) {
    struct Case {
        AppStates previous, current;
        bool leaves;
    };
    // Leaving needs both halves: the previous state is the connect, and the new one is the login,
    // the game selection or one of the two matching states. The same target reached from another
    // state does not count.
    const std::vector<Case> cases = {
        {AppStates::CONNECTING_TO_TABLE, AppStates::LOGIN, true},
        {AppStates::CONNECTING_TO_TABLE, AppStates::GAME_SELECT, true},
        {AppStates::CONNECTING_TO_TABLE, AppStates::MATCHING_PLAYERS, true},
        {AppStates::CONNECTING_TO_TABLE, AppStates::MATCHING_CUP_PLAYERS, true},
        {AppStates::CONNECTING_TO_TABLE, AppStates::GAME_MODE_SELECT, false},
        {AppStates::CONNECTING_TO_TABLE, AppStates::PLAYING_GAME, false},
        {AppStates::PLAYING_GAME, AppStates::GAME_SELECT, false},
        {AppStates::GAME_RESULTS, AppStates::LOGIN, false},
    };
    for (const auto& c : cases) {
        // The arguments take the current state first, while a case lists the previous one first.
        // The transition is the same throughout, so the answer rests on the two states.
        EXPECT_EQ(MultiplayerTableController::CanBackToLobby(
                      core::AppStateChangedArgs(c.current, c.previous, T::GO_BACK)),
                  c.leaves)
            << static_cast<int>(c.previous) << " -> " << static_cast<int>(c.current);
    }
}

TEST_F(ControllerTest, EachEntryIntoTheResultsPreparesOneSummary) {
    Go({T::GO_TO_LOBBY, T::CONNECT_TO_TABLE});
    Start("T1");
    int summaries = 0;
    auto c = Get<PrepareEndGameSummarySignal>()->AddListener([&] { ++summaries; });
    Go({T::BEGIN_PLAY, T::END_PLAY});
    EXPECT_EQ(summaries, 1);
    // Leaving the results prepares nothing. The second summary comes from entering them again.
    Go({T::PLAY_AGAIN});
    EXPECT_EQ(summaries, 1);
    Go({T::END_PLAY});
    EXPECT_EQ(summaries, 2);
    EXPECT_TRUE(Alive());
}

TEST_F(ControllerTest, TheAimIsStreamedOnlyWhenItMoves) {
    Go({T::GO_TO_LOBBY, T::CONNECT_TO_TABLE});
    Start("T1");
    auto& aim = view->Object().AddComponent<UpdateAlphaController>();
    (void)aim;
    Frame();
    auto input = Get<InputEnabledModel>();
    auto cue = Get<CueModel>();
    // Streaming needs the aiming state as well as enabled input, so the state is set before the
    // input is turned on.
    Get<StateInTable>()->TableState = TableStates::Move;

    input->SetIsEnabled(true);
    // The delay lies between 0.3 s and 0.36 s: nothing has been sent at the first mark, and one
    // message at the second.
    Frames(0.3);
    EXPECT_EQ(Count("table_cue_move"), 0);
    Frames(0.06);
    // Sent after the delay even though the aim did not move.
    EXPECT_EQ(Count("table_cue_move"), 1);
    // A second is several times the delay, so a stream that repeated an unmoved aim would raise
    // the count.
    Frames(1.0);
    EXPECT_EQ(Count("table_cue_move"), 1);
    // A change long after the last one goes out on its frame.
    cue->SetAlpha(0.4);
    Frame();
    EXPECT_EQ(Count("table_cue_move"), 2);
    // Changes within the delay wait for it.
    cue->SetAlpha(0.5);
    // 0.2 s after the last message the change is still held back. A further 0.16 s makes 0.36 s,
    // and one message goes out.
    Frames(0.2);
    EXPECT_EQ(Count("table_cue_move"), 2);
    Frames(0.16);
    EXPECT_EQ(Count("table_cue_move"), 3);

    // No stream without input, and input returning sends the same aim again.
    input->SetIsEnabled(false);
    cue->SetAlpha(0.9);
    Frames(1.0);
    // The change to 0.9 fell in a time without input, so it was not sent.
    EXPECT_EQ(Count("table_cue_move"), 3);
    input->SetIsEnabled(true);
    Frames(0.4);
    EXPECT_EQ(Count("table_cue_move"), 4);
}

TEST_F(ControllerTest, TheCueBallInHandIsStreamedWhileDraggedAndOnceWhenLetGo) {
    Go({T::GO_TO_LOBBY, T::CONNECT_TO_TABLE});
    Start("T1");
    auto physics = Get<PhysicsEngine>();
    // Creates the physics balls, so it has to come before ball 0 is looked up.
    physics->InitializeTable();
    // The text set here is expected back word for word in the message, so the report passes on the
    // raw position as it is.
    physics->Balls.at(0)->SetRawPosition(std::string(R"({"ball_id":0,"x":0.25,"y":0.5})"));
    view->Object().AddComponent<UpdateWhiteBallController>();
    Frame();
    auto drag = Get<DragModel>();
    FirstLayout();
    // Gives this client the turn. The reports depend on it, as the end of the test shows.
    Status(kMe, 0);

    drag->CanDrag.SetValue(true);
    drag->IsBallBeingDragged.SetValue(true);
    // The first report waits for the delay too: none at 0.3 s, one by 0.36 s.
    Frames(0.3);
    EXPECT_EQ(Count("ball_position"), 0);
    Frames(0.06);
    EXPECT_EQ(Count("ball_position"), 1);
    EXPECT_EQ(scripted->sent.back().second, R"({"ball_id":0,"x":0.25,"y":0.5})");
    // Well inside the delay, so the next report can come from the release alone.
    Frames(0.1);
    // Let go before the delay is over: the final place goes at once.
    drag->IsBallBeingDragged.SetValue(false);
    // No frame runs between the release and this check, so the change of the value itself sends
    // the message.
    EXPECT_EQ(Count("ball_position"), 2);
    // Once the ball is let go the stream has ended, and waiting longer adds nothing.
    Frames(1.0);
    EXPECT_EQ(Count("ball_position"), 2);

    // The opponent's drag is theirs to report.
    Status(kOpponent, 1);
    // With the turn at the opponent neither the drag nor the release sends anything, and the count
    // stays at 2.
    drag->IsBallBeingDragged.SetValue(true);
    Frames(1.0);
    drag->IsBallBeingDragged.SetValue(false);
    EXPECT_EQ(Count("ball_position"), 2);
}

TEST_F(ControllerTest, SelectorsShapeTheOnlineScene) {
    Go({T::GO_TO_LOBBY, T::CONNECT_TO_TABLE});
    OpenTable(core::RealGameTypes::Billiard8, core::GameTypes::Billiard8);
    engine::ObjectTemplate stake(
        "Prefabs/Stake", [](engine::SceneObject&) {}, root.engine.GetScene());
    // Puts the spawner on the selector's own object and gives it the template before injecting, so
    // that Apply finds something to keep or remove. The template keyword is required because the
    // selector's type is a parameter of the lambda.
    auto spawnerWith = [&](auto& selector) -> common::TemplateSpawner& {
        auto& spawner = selector.Object().template AddComponent<common::TemplateSpawner>();
        spawner.SetTemplateToInstantiate(&stake);
        selector.InjectWith(Injector());
        return spawner;
    };
    auto& scene = root.engine.GetScene();
    auto& debug = scene.CreateObject("Debug").AddComponent<DebugDragEnablerSelector>();
    auto& debugSpawner = spawnerWith(debug);
    debug.Apply();
    // Taking the template away leaves the spawner with nothing to create, which is how a selector
    // removes a piece.
    EXPECT_EQ(debugSpawner.TemplateToInstantiate(), nullptr);

    struct Case {
        bool ranked;
        const engine::ObjectTemplate* left;
    };
    // A ranked game keeps the stake template and an unranked one loses it. The flag is set before
    // Apply, which reads it.
    for (const Case& c : {Case{true, &stake}, Case{false, nullptr}}) {
        table->IsRankedGame = c.ranked;
        auto& friendly = scene.CreateObject("Stake").AddComponent<FriendMatchStakeSelector>();
        auto& spawner = spawnerWith(friendly);
        friendly.Apply();
        EXPECT_EQ(spawner.TemplateToInstantiate(), c.left) << c.ranked;
    }

    auto& panel = scene.CreateObject("PowerUps", &view->Object());
    panel.AddComponent<DisablePowerUpSelector>();
    auto config = std::make_shared<core::TableConfigData>();
    // Forbidding tricks does not hide the panel by itself: it is still active a frame later and
    // goes once play begins.
    config->TricksAllowed = false;
    table->TableConfig.SetValue(config);
    Frame();
    EXPECT_TRUE(panel.ActiveSelf());
    Go({T::BEGIN_PLAY});
    Frame();
    EXPECT_FALSE(panel.ActiveSelf());
}

}  // namespace
}  // namespace baize::table::testing
