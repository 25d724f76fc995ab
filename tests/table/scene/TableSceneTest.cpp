/*
 * These tests cover the steps that fit a table scene to the game, the match and the screen.
 * Selectors sit beside a TemplateSpawner and swap, clear or keep the template it will instantiate,
 * and the tests read that template back after Apply. The camera test changes the screen ratio and
 * the game and reads the camera after a frame. The last test runs the practice initialiser, which
 * fills the models at once but sends the start signal a frame later. All of them share one
 * TableRoot, whose connection and injector supply the game data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/format/ScreenDataModel.h"
#include "common/spawn/TemplateSpawner.h"
#include "core/state/AppStateModel.h"
#include "core/state/AppTransitions.h"
#include "engine/scene/SceneObject.h"
#include "engine/world/Camera.h"
#include "table/TableTestSupport.h"
#include "table/models/TableModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/practice/InitializerSingelPlayer.h"
#include "table/scene/TableAspectScaller.h"
#include "table/scene/TableSelectors.h"
#include "table/signals/TableSignals.h"

namespace baize::table {
namespace {

using core::RealGameTypes;
using engine::SceneObject;

class TableSceneTest : public ::testing::Test {
protected:
    // The builders are empty because the tests only compare template addresses and never
    // instantiate these pieces.
    TableSceneTest() {
        auto& templates = root.engine.Templates();
        pool = &templates.Register("Test/Pool", [](SceneObject&) {});
        snooker = &templates.Register("Test/Snooker", [](SceneObject&) {});
        expert = &templates.Register("Test/Expert", [](SceneObject&) {});
        cup = &templates.Register("Test/Cup", [](SceneObject&) {});
        own = &templates.Register("Test/Own", [](SceneObject&) {});
        // Bound here, before Select injects a selector, so the selector shares the state machine
        // that Enter moves.
        root.Injector().BindValue<core::AppStateModel>(appState, inject::Scope::CrossContext);
    }

    // A placeholder with its own template and a selector beside it, applied.
    template <class Selector>
    const engine::ObjectTemplate* Select(std::function<void(Selector&)> setUp) {
        // A fresh placeholder is made on each call, so the result of an earlier selector cannot
        // leak into the next one.
        auto& object = root.engine.GetScene().CreateObject("Placeholder");
        // Starting from own makes three outcomes distinct: another template means replaced,
        // nullptr means cleared, and own means left alone.
        object.AddComponent<common::TemplateSpawner>().SetTemplateToInstantiate(own);
        auto& selector = object.AddComponent<Selector>();
        setUp(selector);
        selector.Inject(root.Injector());
        // Apply comes last, since it decides from the fields filled by setUp and from the injected
        // models.
        selector.Apply();
        return object.GetComponent<common::TemplateSpawner>()->TemplateToInstantiate();
    }

    // Transitions continue from the state left by the previous call. A path must therefore be
    // legal from there, not from the start state.
    void Enter(std::vector<core::AppTransitions> path) {
        for (auto t : path) {
            appState->FSM().ChangeState(t);
        }
    }

    support::TableRoot root;
    std::shared_ptr<core::AppStateModel> appState = std::make_shared<core::AppStateModel>();
    const engine::ObjectTemplate* pool = nullptr;
    const engine::ObjectTemplate* snooker = nullptr;
    const engine::ObjectTemplate* expert = nullptr;
    const engine::ObjectTemplate* cup = nullptr;
    const engine::ObjectTemplate* own = nullptr;
};

TEST_F(TableSceneTest, TheTablePieceFollowsTheGame) {
    const struct {
        RealGameTypes game;
        // Holds the address of a fixture pointer, so the template is looked up at the time of the
        // comparison.
        const engine::ObjectTemplate* const* expected;
    } cases[] = {
        {RealGameTypes::Snooker, &snooker},      {RealGameTypes::SnookerSix, &snooker},
        {RealGameTypes::SnookerExpert, &expert}, {RealGameTypes::Billiard8, &pool},
        {RealGameTypes::Billiard9, &pool},       {RealGameTypes::Billiard14, &pool},
        {RealGameTypes::Sinuca, &pool},
    };
    for (const auto& c : cases) {
        // The game is set before Select, because the selector makes its choice inside that call.
        root.connection->GameType = c.game;
        EXPECT_EQ(Select<GameModeTemplateSelector>([&](GameModeTemplateSelector& s) {
                      s.pool8Template = pool;
                      s.snookerTemplate = snooker;
                      s.snookerExpertTemplate = expert;
                  }),
                  *c.expected)
            << static_cast<int>(c.game);
    }
}

TEST_F(TableSceneTest, OnlyACupMatchTakesTheCupPiece) {
    // Only the override is given. For a regular match the selector has nothing to put in place, so
    // the placeholder keeps own.
    auto setUp = [&](CupTableSelector& s) { s.TournamentOverride = cup; };
    root.connection->MatchType = core::MatchTypes::Tournament;
    EXPECT_EQ(Select<CupTableSelector>(setUp), cup);
    root.connection->MatchType = core::MatchTypes::Regular;
    EXPECT_EQ(Select<CupTableSelector>(setUp), own);
}

TEST_F(TableSceneTest, PiecesOfOneModeAreLeftOutOfTheOther) {
    using T = core::AppTransitions;
    // Switching a mode off with a null override asks for the piece to be removed in that mode.
    // This piece therefore survives training, while the onlineOnly one below becomes nullptr
    // there.
    auto practiceOnly = [&](MultiplayerSelector& s) {
        s.MultiPlayer = false;
        s.MultiPlayerOverride = nullptr;
    };
    auto onlineOnly = [&](MultiplayerSelector& s) {
        s.SinglePlayer = false;
        s.SinglePlayerOverride = nullptr;
    };
    // Training counts as single player, so the online piece is cleared and the practice piece
    // stays.
    Enter({T::GO_TO_LOBBY, T::SELECT_GAME, T::BEGIN_TRAINING});
    EXPECT_EQ(Select<MultiplayerSelector>(onlineOnly), nullptr);
    EXPECT_EQ(Select<MultiplayerSelector>(practiceOnly), own);
    Enter({T::START_TUTORIAL});  // the tutorial keeps every piece
    EXPECT_EQ(Select<MultiplayerSelector>(onlineOnly), own);
    EXPECT_EQ(Select<MultiplayerSelector>(practiceOnly), own);
}

TEST_F(TableSceneTest, TheCameraFitsTheScreenRatio) {
    float ratio = 1.5f;
    // The lambda holds ratio by reference, so assigning to ratio in the loop resizes the screen
    // without a new model. A ratio of 1.5 reads as 1500 by 1000.
    auto screen = std::make_shared<common::ScreenDataModel>([&] {
        return common::ScreenInfo{static_cast<int>(1000 * ratio), 1000, 96};
    });
    root.Injector().BindValue<common::ScreenDataModel>(screen, inject::Scope::CrossContext);
    auto& cameraObject = root.engine.GetScene().CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    auto& scaller =
        root.engine.GetScene().CreateObject("Scaller").AddComponent<TableAspectScaller>();
    // The camera reference and the injected screen and connection must be in place before the
    // first frame runs the scaller.
    scaller.cameraToScale = engine::Ref<engine::Camera>(camera);
    scaller.InjectWith(root.Injector());
    // The numbers fit straight lines between ratios 1.2 and 2.0. At 1.5 the pool size is 5.9 - 0.3
    // * 1.125 = 5.5625, the snooker size is 6.1 - 0.3 * 1.375 = 5.6875, and y is 0.3 * 0.8125 =
    // 0.24375. The row at 2.2 holds what the lines reach at 2.0, so a wider screen changes nothing
    // more.
    const struct {
        float ratio;
        RealGameTypes game;
        float size;
        float y;
    } cases[] = {
        {1.5f, RealGameTypes::Billiard8, 5.5625f, 0.24375f},
        {1.5f, RealGameTypes::SnookerExpert, 5.6875f, 0.24375f},
        {1.2f, RealGameTypes::Billiard9, 5.9f, 0.0f},
        {1.2f, RealGameTypes::Snooker, 6.1f, 0.0f},
        {2.2f, RealGameTypes::Snooker, 5.0f, 0.65f},
    };
    for (const auto& c : cases) {
        ratio = c.ratio;
        root.connection->GameType = c.game;
        // The camera follows during the frame, so the new ratio and game show only after this
        // call.
        root.engine.RunFrame(0.02);
        EXPECT_NEAR(camera.OrthographicSize(), c.size, 1e-4f) << c.ratio;
        EXPECT_NEAR(cameraObject.LocalPosition().y, c.y, 1e-4f) << c.ratio;
    }
    // The scaller goes while ratio is still alive, because the screen model reads that local
    // variable through its lambda.
    root.engine.GetScene().DestroyImmediate(scaller.Object());
}

TEST_F(TableSceneTest, ThePracticeInitialiserSetsUpThenStartsNextFrame) {
    // The text lists one ball and carries an extra key, which must not stop the description from
    // loading.
    root.assets->texts["TableDescription/pool8_training"] =
        R"({"balls":[{"id":0,"x":-0.5,"y":0}],"extra":1})";
    // The fake library's count is set before the table opens. It is a separate source from the
    // text above, hence 16 physics balls but one starting ball below.
    root.physics->SetBallCount(16);
    auto& view = root.OpenTable(RealGameTypes::Billiard8);
    auto& table = support::TableRoot::TableInjector(view);
    int started = 0;
    auto listener = table.Get<TableStartSignal>()->AddListener([&] { ++started; });
    InitializerSingelPlayer initializer;
    initializer.Inject(table);
    initializer.Apply();
    // An ASSERT, because the next line indexes the vector and would read past its end if nothing
    // had been recorded.
    ASSERT_EQ(root.physics->initTable.size(), 3u);
    EXPECT_EQ(root.physics->initTable[0], 0);  // the 8-ball table
    EXPECT_EQ(table.Get<PhysicsEngine>()->Balls.size(), 16u);
    ASSERT_NE(table.Get<TableModel>()->StartingBalls, nullptr);
    EXPECT_EQ(table.Get<TableModel>()->StartingBalls->size(), 1u);
    // Apply has prepared the table but not started it. The count goes to 1 on the next frame and
    // stays there, so the signal is sent once.
    EXPECT_EQ(started, 0);
    root.engine.RunFrame(0.02);
    EXPECT_EQ(started, 1);
    root.engine.RunFrame(0.02);
    EXPECT_EQ(started, 1);
}

}  // namespace
}  // namespace baize::table
