#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/format/ScreenDataModel.h"
#include "common/spawn/TemplateSpawner.h"
#include "core/models/TableConfigData.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "core/state/AppTransitions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "shell/FixedVocabulary.h"
#include "shell/localization/FontFallbackService.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "table/TableTestSupport.h"
#include "table/models/TableModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/practice/InitializerSingelPlayer.h"
#include "table/scene/LobbyReturnControllers.h"
#include "table/scene/SceneControllers.h"
#include "table/scene/TableAspectScaller.h"
#include "table/scene/TableSelectors.h"
#include "table/signals/TableSignals.h"

namespace baize::table {
namespace {

using core::RealGameTypes;
using engine::SceneObject;

class TableSceneTest : public ::testing::Test {
protected:
    TableSceneTest() {
        auto& templates = root.engine.Templates();
        pool = &templates.Register("Test/Pool", [](SceneObject&) {});
        snooker = &templates.Register("Test/Snooker", [](SceneObject&) {});
        expert = &templates.Register("Test/Expert", [](SceneObject&) {});
        cup = &templates.Register("Test/Cup", [](SceneObject&) {});
        own = &templates.Register("Test/Own", [](SceneObject&) {});
        root.Injector().BindValue<core::AppStateModel>(appState, inject::Scope::CrossContext);
    }

    // A placeholder with its own template and a selector beside it, applied.
    template <class Selector>
    const engine::ObjectTemplate* Select(std::function<void(Selector&)> setUp) {
        auto& object = root.engine.GetScene().CreateObject("Placeholder");
        object.AddComponent<common::TemplateSpawner>().SetTemplateToInstantiate(own);
        auto& selector = object.AddComponent<Selector>();
        setUp(selector);
        selector.Inject(root.Injector());
        selector.Apply();
        return object.GetComponent<common::TemplateSpawner>()->TemplateToInstantiate();
    }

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
        const engine::ObjectTemplate* const* expected;
    } cases[] = {
        {RealGameTypes::Snooker, &snooker},      {RealGameTypes::SnookerSix, &snooker},
        {RealGameTypes::SnookerExpert, &expert}, {RealGameTypes::Billiard8, &pool},
        {RealGameTypes::Billiard9, &pool},       {RealGameTypes::Billiard14, &pool},
        {RealGameTypes::Sinuca, &pool},
    };
    for (const auto& c : cases) {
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
    auto setUp = [&](CupTableSelector& s) { s.TournamentOverride = cup; };
    root.connection->MatchType = core::MatchTypes::Tournament;
    EXPECT_EQ(Select<CupTableSelector>(setUp), cup);
    root.connection->MatchType = core::MatchTypes::Regular;
    EXPECT_EQ(Select<CupTableSelector>(setUp), own);
}

TEST_F(TableSceneTest, PiecesOfOneModeAreLeftOutOfTheOther) {
    using T = core::AppTransitions;
    auto practiceOnly = [&](MultiplayerSelector& s) {
        s.MultiPlayer = false;
        s.MultiPlayerOverride = nullptr;
    };
    auto onlineOnly = [&](MultiplayerSelector& s) {
        s.SinglePlayer = false;
        s.SinglePlayerOverride = nullptr;
    };
    Enter({T::GO_TO_LOBBY, T::SELECT_GAME, T::BEGIN_TRAINING});
    EXPECT_EQ(Select<MultiplayerSelector>(onlineOnly), nullptr);
    EXPECT_EQ(Select<MultiplayerSelector>(practiceOnly), own);
    Enter({T::START_TUTORIAL});  // the tutorial keeps every piece
    EXPECT_EQ(Select<MultiplayerSelector>(onlineOnly), own);
    EXPECT_EQ(Select<MultiplayerSelector>(practiceOnly), own);
}

TEST_F(TableSceneTest, TheCameraFitsTheScreenRatio) {
    float ratio = 1.5f;
    auto screen = std::make_shared<common::ScreenDataModel>([&] {
        return common::ScreenInfo{static_cast<int>(1000 * ratio), 1000, 96};
    });
    root.Injector().BindValue<common::ScreenDataModel>(screen, inject::Scope::CrossContext);
    auto& cameraObject = root.engine.GetScene().CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    auto& scaller =
        root.engine.GetScene().CreateObject("Scaller").AddComponent<TableAspectScaller>();
    scaller.cameraToScale = engine::Ref<engine::Camera>(camera);
    scaller.InjectWith(root.Injector());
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
        root.engine.RunFrame(0.02);
        EXPECT_NEAR(camera.OrthographicSize(), c.size, 1e-4f) << c.ratio;
        EXPECT_NEAR(cameraObject.LocalPosition().y, c.y, 1e-4f) << c.ratio;
    }
    root.engine.GetScene().DestroyImmediate(scaller.Object());
}

TEST_F(TableSceneTest, ThePracticeInitialiserSetsUpThenStartsNextFrame) {
    root.assets->texts["TableDescription/pool8_training"] =
        R"({"balls":[{"id":0,"x":-0.5,"y":0}],"extra":1})";
    root.physics->SetBallCount(16);
    auto& view = root.OpenTable(RealGameTypes::Billiard8);
    auto& table = support::TableRoot::TableInjector(view);
    int started = 0;
    auto listener = table.Get<TableStartSignal>()->AddListener([&] { ++started; });
    InitializerSingelPlayer initializer;
    initializer.Inject(table);
    initializer.Apply();
    ASSERT_EQ(root.physics->initTable.size(), 3u);
    EXPECT_EQ(root.physics->initTable[0], 0);  // the 8-ball table
    EXPECT_EQ(table.Get<PhysicsEngine>()->Balls.size(), 16u);
    ASSERT_NE(table.Get<TableModel>()->StartingBalls, nullptr);
    EXPECT_EQ(table.Get<TableModel>()->StartingBalls->size(), 1u);
    EXPECT_EQ(started, 0);
    root.engine.RunFrame(0.02);
    EXPECT_EQ(started, 1);
    root.engine.RunFrame(0.02);
    EXPECT_EQ(started, 1);
}

TEST_F(TableSceneTest, TheBarStretchesItsMiddleBetweenTheEnds) {
    auto& scene = root.engine.GetScene();
    auto& bar = scene.CreateObject("Bar");
    auto piece = [&](const char* name, float width) {
        auto& renderer = scene.CreateObject(name, &bar).AddComponent<engine::SpriteRenderer>();
        renderer.SetSize({width, 0.1f});
        return engine::Ref<engine::SpriteRenderer>(renderer);
    };
    auto& scale3 = bar.AddComponent<Scale3Component>();
    scale3.LeftEnd = piece("Left", 0.1f);
    scale3.Middle = piece("Middle", 0.2f);
    scale3.RightEnd = piece("Right", 0.1f);
    scale3.Middle->Object().SetLocalPosition({0.1f, 0, 0});
    scale3.SetWidth(1.0f);
    EXPECT_NEAR(scale3.Middle->Object().LocalScale().x, 4.0f, 1e-5f);
    EXPECT_NEAR(scale3.RightEnd->Object().LocalPosition().x, 0.1f + 0.8f, 1e-5f);
    scale3.SetWidth(0.1f);
    EXPECT_EQ(scale3.Middle->Object().LocalScale().x, 0.0f);
    scale3.SetExtensionWidth(0.4f);
    EXPECT_NEAR(scale3.Width(), 0.6f, 1e-6f);
    EXPECT_NEAR(scale3.Middle->Object().LocalScale().x, 2.0f, 1e-5f);
    scale3.Hide();
    EXPECT_FALSE(scale3.RightEnd->Enabled());
    scale3.Show();
    EXPECT_TRUE(scale3.LeftEnd->Enabled());
}

TEST_F(TableSceneTest, ControllersFollowWindowsStateAndStake) {
    root.Injector().BindSingleton<core::CameraActivatorChangeValueSignal>(
        inject::Scope::CrossContext);
    auto& view = root.OpenTable(RealGameTypes::Billiard8);
    auto& table = support::TableRoot::TableInjector(view);
    auto& scene = root.engine.GetScene();
    auto& camera = scene.CreateObject("Main Camera", &view.Object()).AddComponent<engine::Camera>();
    auto& activator = camera.Object().AddComponent<CameraActivator>();
    activator.Camera = engine::Ref<engine::Camera>(camera);
    auto& other =
        scene.CreateObject("Light", &view.Object()).AddComponent<engine::SpriteRenderer>();
    auto& multi = other.Object().AddComponent<MultiObjectActivator>();
    multi.objectsToActivate.emplace_back(other);

    auto config = std::make_shared<core::TableConfigData>();
    config->Prize = 250;
    table.Get<TableModel>()->TableConfig.SetValue(config);
    auto& label = scene.CreateObject("Stake", &view.Object()).AddComponent<engine::Text>();
    auto& stake = label.Object().AddComponent<TableStakeController>();
    stake.text = engine::Ref<engine::Text>(label);
    for (common::InjectedBehaviour* c :
         std::vector<common::InjectedBehaviour*>{&activator, &multi, &stake}) {
        c->InjectWith(table);
    }
    root.engine.RunFrame(0.02);
    EXPECT_EQ(label.GetText(), "2500");

    auto covered = root.Injector().Get<core::CameraActivatorChangeValueSignal>();
    covered->Dispatch(true);
    EXPECT_FALSE(camera.Enabled());
    EXPECT_FALSE(other.Enabled());
    covered->Dispatch(false);
    EXPECT_TRUE(camera.Enabled());
    EXPECT_TRUE(other.Enabled());

    // The tutorial tints the cloth; back in the pool it has its colour again.
    using T = core::AppTransitions;
    Enter({T::START_TUTORIAL});
    auto& cloth = scene.CreateObject("Cloth").AddComponent<engine::SpriteRenderer>();
    cloth.SetColor(engine::Color::FromRgba8(10, 120, 10));
    auto& colorizer = cloth.Object().AddComponent<TableClothColorizer>();
    colorizer.renderers.emplace_back(cloth);
    colorizer.TutorialColor = engine::Color::FromRgba8(200, 0, 0);
    colorizer.InjectWith(table);
    colorizer.StartAfterPool();
    EXPECT_EQ(cloth.GetColor(), engine::Color::FromRgba8(200, 0, 0));
    colorizer.OnReturnToPool();
    EXPECT_EQ(cloth.GetColor(), engine::Color::FromRgba8(10, 120, 10));
}

TEST_F(TableSceneTest, TheLobbyComesBackOnceAndNeverFromConnecting) {
    using T = core::AppTransitions;
    int lobbies = 0;
    root.engine.Templates().Register(SharedTableController::kLobbyScene,
                                     [&](SceneObject&) { ++lobbies; });
    auto startController = [&] {
        auto& view = root.OpenTable(RealGameTypes::Billiard8);
        root.engine.GetScene()
            .CreateObject("Shared", &view.Object())
            .AddComponent<SharedTableController>()
            .InjectWith(support::TableRoot::TableInjector(view));
        root.engine.RunFrame(0.02);
        return &view;
    };
    Enter({T::GO_TO_LOBBY, T::SELECT_GAME, T::BEGIN_TRAINING});
    auto* practice = startController();
    Enter({T::GO_BACK});  // practice -> game mode select
    EXPECT_EQ(lobbies, 1);
    Enter({T::GO_BACK, T::LOGOUT});
    EXPECT_EQ(lobbies, 1);
    root.engine.GetScene().DestroyImmediate(practice->Object());

    Enter({T::GO_TO_LOBBY, T::CONNECT_TO_TABLE});
    startController();
    Enter({T::PROCEED_TO_MATCHING});
    EXPECT_EQ(appState->FSM().CurrentState(), core::AppStates::MATCHING_PLAYERS);
    EXPECT_EQ(lobbies, 1);
}

TEST_F(TableSceneTest, TheCupRoundCountsFromOne) {
    auto words = std::make_shared<shell::FixedVocabulary>();
    words->texts["IDS_ROUND"] = "Round";
    root.Injector().BindValue<shell::IVocabularyService>(
        std::static_pointer_cast<shell::IVocabularyService>(words), inject::Scope::CrossContext);
    root.Injector().BindSingleton<shell::FontFallbackService>(inject::Scope::CrossContext);
    root.connection->TournamentRound = 2;
    auto& object = root.engine.GetScene().CreateObject("Round");
    auto& label = object.AddComponent<engine::Text>();
    auto& setter = object.AddComponent<shell::VocabularyTextSetter>();
    setter.InjectWith(root.Injector());
    auto& round = object.AddComponent<CupRoundController>();
    round.text = engine::Ref<shell::VocabularyTextSetter>(setter);
    round.InjectWith(root.Injector());
    round.UpdateRound();
    EXPECT_EQ(label.GetText(), "Round 3/3");
}

TEST_F(TableSceneTest, FixedAspectAndConstantRotation) {
    auto& object = root.engine.GetScene().CreateObject("Window Camera");
    object.SetActive(false);
    auto& camera = object.AddComponent<engine::Camera>();
    auto& setter = object.AddComponent<CameraAspectRatioSetter>();
    setter.myCamera = engine::Ref<engine::Camera>(camera);
    setter.desiredAspect = 1.6f;
    object.SetActive(true);
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.6f);

    auto& spinner = root.engine.GetScene().CreateObject("Spinner");
    spinner.AddComponent<Rotator>().rotationSpeed = 90.0f;
    root.engine.RunFrame(0.5);
    EXPECT_NEAR(spinner.LocalEulerAngles().z, 45.0f, 1e-3f);
    spinner.GetComponent<Rotator>()->SetEnabled(false);
    root.engine.RunFrame(0.5);
    EXPECT_NEAR(spinner.LocalEulerAngles().z, 45.0f, 1e-3f);
}

}  // namespace
}  // namespace baize::table
