/*
 * Exercises the path from the scripted physics library's ball state to what a player sees:
 * spawning views from pools, dressing them with textures and overlays, then following, parking,
 * resetting and gliding them. A shared fixture opens a table, keeps the real PhysicsEngine on top
 * of the scripted library, and builds ball objects by hand. Tests change raw ball state through
 * root.physics, then trigger the view with a frame, a signal or a direct call and compare its
 * transform. Opening the table comes first, because the injector and the ball models are reached
 * through it.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/pool/Pool.h"
#include "common/pool/PoolGlobal.h"
#include "core/state/AppStateModel.h"
#include "core/state/AppTransitions.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/world/BallRenderer.h"
#include "table/TableTestSupport.h"
#include "table/balls/BallController.h"
#include "table/balls/BallDressing.h"
#include "table/balls/BallProjectorController.h"
#include "table/balls/BallsCollection.h"
#include "table/balls/BallsSpawner.h"
#include "table/balls/PrepareBallDecorator.h"
#include "table/models/StateInTable.h"
#include "table/physics/BallModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/signals/TableSignals.h"

namespace baize::table {
namespace {

using core::RealGameTypes;
using engine::SceneObject;
using engine::Vector3;

// Records which ball an overlay was put on.
struct OverlayProbe : engine::Cloneable<OverlayProbe>, IBallOverlay {
    std::string path;
    int ball = -1;
    // Keeps just the id, which Dress compares with the ball it prepared, so an overlay handed
    // another ball's model fails the test.
    void SetBall(SceneObject&, const std::shared_ptr<BallModel>& model) override {
        ball = model->Id;
    }
};

// A table context on the scripted library, with views built as the ball templates build them.
class BallViewsTest : public ::testing::Test {
protected:
    // A negative count keeps the balls the test set up.
    void Open(RealGameTypes game, int balls) {
        if (balls >= 0) {
            // The count goes in before the table opens and InitializeTable runs. MakeView and
            // Dress later index physics->Balls with at(), so an id beyond the count throws.
            root.physics->SetBallCount(balls);
        }
        table = &root.OpenTable(game);
        physics = Table().Get<PhysicsEngine>();
        physics->InitializeTable();
    }
    // Dereferences the table pointer, so Open must have run first.
    inject::Injector& Table() { return support::TableRoot::TableInjector(*table); }

    // A ball object as the templates make it: the view, and its "toRotate" child that draws.
    static void BuildBall(SceneObject& root) {
        // Drawing sits on a child so that the ball can roll without turning its root object; the
        // orientation test checks both halves of that split.
        auto& rotated = root.GetScene().CreateObject("toRotate", &root);
        rotated.AddComponent<engine::BallRenderer>();
        root.AddComponent<BallController>().toRotate = engine::Ref<SceneObject>(rotated);
    }

    // Builds one view without the spawner, under a container of its own. Injection and the model
    // come in that order, and StartAfterPool is left to the caller, since some tests need state
    // set before it or don't need it at all.
    BallController& MakeView(int id) {
        auto& container = root.engine.GetScene().CreateObject("BallsContainer", &table->Object());
        auto& ball = root.engine.GetScene().CreateObject("Ball", &container);
        BuildBall(ball);
        auto* view = ball.GetComponent<BallController>();
        view->InjectWith(Table());
        view->SetModel(physics->Balls.at(static_cast<size_t>(id)));
        return *view;
    }

    // Expects an object made by BuildBall, as the renderer is dereferenced unchecked. An undressed
    // ball gives an empty string, which several tests use to show that no texture was set.
    static std::string Texture(SceneObject& ball) {
        return ball.GetComponentInChildren<engine::BallRenderer>(true)->Material().GetTexture(
            engine::MaterialProperties::kMainTex);
    }

    // Writes the table state directly instead of playing a shot; views follow the library's
    // positions from the next frame on.
    void Simulate() { Table().Get<StateInTable>()->TableState = TableStates::Simulation; }

    struct Dressed {
        std::string texture;
        std::vector<std::string> overlays;
    };
    // Pass inject as false when the dressing has already been injected, either to reuse it or to
    // keep a member the test changed afterwards.
    Dressed Dress(BallDressing& dressing, int id, bool inject = true) {
        if (inject) {
            dressing.Inject(Table());
        }
        // Assigned after injection so that the dressing sees the test's own state machine,
        // whatever Inject supplied.
        dressing.AppStateModel = appState;
        // A new ball per call keeps overlays from an earlier dressing out of the result.
        auto& ball = root.engine.GetScene().CreateObject("Ball");
        BuildBall(ball);
        dressing.PrepareBall(ball, physics->Balls.at(static_cast<size_t>(id)));
        Dressed out{Texture(ball), {}};
        // Paths are collected in the order the search returns them, so comparisons of the overlay
        // list depend on order as well as content.
        for (auto* probe : ball.GetComponentsInChildren<OverlayProbe>(true)) {
            EXPECT_EQ(probe->ball, id);
            out.overlays.push_back(probe->path);
        }
        return out;
    }

    // Replaced by a new model in the dressing table test, so a case that entered practice can't
    // affect the next one.
    std::shared_ptr<core::AppStateModel> appState = std::make_shared<core::AppStateModel>();

    // Declared ahead of the physics pointer, so on teardown the test lets go of its PhysicsEngine
    // reference before the root is destroyed.
    support::TableRoot root;
    // Borrowed, null until Open, and pointed at the newest table when a test opens several.
    TableContextView* table = nullptr;
    std::shared_ptr<PhysicsEngine> physics;
};

// The factor is divided by the table's world scale. With 1.2154, the snooker games give 6.958 /
// 1.2154, about 5.725, and the other listed games 6.7 / 1.2154, about 5.513.
TEST(BallsSpawnerScale, SnookerFamilyTakesItsOwnFactor) {
    const double ws = 1.2154;
    const struct {
        RealGameTypes game;
        double k;
    } cases[] = {
        {RealGameTypes::Snooker, 6.958},    {RealGameTypes::SnookerExpert, 6.958},
        {RealGameTypes::SnookerSix, 6.958}, {RealGameTypes::Billiard8, 6.7},
        {RealGameTypes::Billiard8UK, 6.7},  {RealGameTypes::Billiard9, 6.7},
        {RealGameTypes::Billiard14, 6.7},   {RealGameTypes::Sinuca, 6.7},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(BallsSpawner::ContainerScale(c.game, ws), static_cast<float>(c.k / ws))
            << static_cast<int>(c.game);
    }
}

// Adds what the spawner needs beyond a table: two ball templates and a pool service reachable from
// the table's injector. Spawn then opens the table and runs the frame after which the collection
// can be read.
class BallsSpawnerTest : public BallViewsTest {
protected:
    void SetUp() override {
        auto& templates = root.engine.Templates();
        basePool = &templates.Register("Test/BasePool", [](SceneObject& object) {
            // The pool's holder is a switched-off child of the pool, so returned views can be
            // counted by searching beneath the pool object.
            auto& holder = object.GetScene().CreateObject("Holder", &object);
            holder.SetActive(false);
            object.AddComponent<common::Pool>().pooledObjectsHolder =
                engine::Ref<SceneObject>(holder);
        });
        ballTemplate = &templates.Register("Test/Ball", BuildBall);
        // Built like an object ball but registered separately, which gives the cue ball a pool of
        // its own.
        cueBallTemplate = &templates.Register("Test/CueBall", BuildBall);
        auto& services = root.engine.GetScene().CreateObject("Pools");
        pools = &services.AddComponent<common::PoolGlobal>();
        pools->basePoolTemplate = basePool;
        pools->InjectWith(root.Injector());
        // Bound on the root with cross-context scope before a table opens, because the spawner is
        // injected from the table's injector rather than the root's.
        root.Injector().BindValue<common::PoolGlobal>(*pools, inject::Scope::CrossContext);
    }

    // Both templates are assigned before injection and the frame, as spawning draws on them. A
    // negative count passes through to Open and keeps balls already set up.
    BallsSpawner& Spawn(RealGameTypes game, int balls) {
        Open(game, balls);
        auto& container = root.engine.GetScene().CreateObject("BallsContainer", &table->Object());
        auto& spawner = container.AddComponent<BallsSpawner>();
        spawner.ballTemplate = ballTemplate;
        spawner.cueBallTemplate = cueBallTemplate;
        spawner.InjectWith(Table());
        root.engine.RunFrame(0.02);
        return spawner;
    }

    const engine::ObjectTemplate* basePool = nullptr;
    const engine::ObjectTemplate* ballTemplate = nullptr;
    const engine::ObjectTemplate* cueBallTemplate = nullptr;
    common::PoolGlobal* pools = nullptr;
};

TEST_F(BallsSpawnerTest, OneViewPerBallTheCueBallNamedWhite) {
    root.physics->SetBallCount(3);
    // Set before the table opens, which is why Spawn gets -1: passing a count here would call
    // SetBallCount again after the size was written.
    root.physics->At(2).size = 0.05;
    BallsSpawner& spawner = Spawn(RealGameTypes::Billiard8, -1);
    const auto views = Table().Get<BallsCollection>(BallsCollection::kName)->Balls();
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[0]->Object().Name(), "White");
    EXPECT_EQ(views[0]->Object().Parent(), &spawner.Object());
    for (size_t id = 0; id < views.size(); ++id) {
        // A view's index in the collection equals its ball id, so index 0 is the cue ball and the
        // texture checks below can use indices as ids.
        EXPECT_EQ(views[id]->Model()->Id, static_cast<int>(id));
    }
    // The library's ball size becomes the view's local scale directly; the container's factor is
    // applied on the parent.
    EXPECT_FLOAT_EQ(views[2]->Object().LocalScale().x, 0.05f);
    // The cue ball keeps its template's look; object balls are dressed for the game.
    EXPECT_EQ(Texture(views[0]->Object()), "");
    EXPECT_EQ(Texture(views[1]->Object()), "DynamicTextures/Balls/1");
    EXPECT_FLOAT_EQ(spawner.Object().LocalScale().x, 6.7f);  // the fake's world scale is 1

    // Destroying the container hands every view back to its pool.
    root.engine.GetScene().Destroy(spawner.Object());
    root.engine.RunFrame(0.02);
    // Three balls split by template: ids 1 and 2 return to the object ball pool, id 0 to the cue
    // ball pool. The extra frame above comes before the count so that the destruction has taken
    // effect.
    EXPECT_EQ(
        pools->GetPool(ballTemplate).Object().GetComponentsInChildren<BallController>(true).size(),
        2u);
    EXPECT_EQ(pools->GetPool(cueBallTemplate)
                  .Object()
                  .GetComponentsInChildren<BallController>(true)
                  .size(),
              1u);
}

// Scaling must not depend on there being a ball to spawn. With a world scale of 1 the snooker
// factor arrives unchanged as 6.958.
TEST_F(BallsSpawnerTest, AnEmptyBallListStillScalesTheContainer) {
    BallsSpawner& spawner = Spawn(RealGameTypes::SnookerSix, 0);
    EXPECT_TRUE(Table().Get<BallsCollection>(BallsCollection::kName)->Balls().empty());
    EXPECT_FLOAT_EQ(spawner.Object().LocalScale().x, 6.958f);
}

TEST_F(BallsSpawnerTest, FourteenOneAndSinucaGetNumberedBalls) {
    for (const RealGameTypes game : {RealGameTypes::Billiard14, RealGameTypes::Sinuca}) {
        Spawn(game, 16);
        const auto views = Table().Get<BallsCollection>(BallsCollection::kName)->Balls();
        ASSERT_EQ(views.size(), 16u);
        // Sixteen balls have ids 0 to 15, so this is the highest number a full rack needs.
        EXPECT_EQ(Texture(views[15]->Object()), "DynamicTextures/Balls/15");
        // The first game's table is removed before the second opens; Spawn then repoints the table
        // pointer, so Table() reaches the new injector.
        root.engine.GetScene().Destroy(table->Object());
        root.engine.RunFrame(0.02);
    }
}

// Dressings by game and state: the texture and the overlays each ball gets.
class BallDressingTest : public BallViewsTest {
protected:
    // Opens one snooker table with ids 0 to 15 for these tests. Every overlay path is registered
    // as a probe that remembers its path, which lets a test name the overlays a ball received.
    void SetUp() override {
        Open(RealGameTypes::Snooker, 16);
        for (const char* path :
             {Prepare8Ball::kSelectView, Prepare9Ball::kHelpIcon, PrepareSnookerBall::kTangentLine,
              PrepareSnookerBall::kSelectView, PrepareTutorialBallDecorator::kHighlight}) {
            // The path is captured by value because the lambda is stored and runs long after the
            // loop variable is gone.
            root.engine.Templates().Register(path, [path](SceneObject& object) {
                object.AddComponent<OverlayProbe>().path = path;
            });
        }
    }

    void EnterPractice() {
        using T = core::AppTransitions;
        // Practice is reached by walking the state machine through the lobby and game selection in
        // order, not by setting a state.
        for (T t : {T::GO_TO_LOBBY, T::SELECT_GAME, T::BEGIN_TRAINING}) {
            appState->FSM().ChangeState(t);
        }
    }
};

// Rows sit at the edges of id ranges. In the UK game 1 and 7 share snooker/7, 9 and 15 share
// snooker/1, and 8 keeps its own picture. In snooker, 6 is the last id with its own texture and a
// select overlay, while 7 and 15 use snooker/7. Practice removes the overlays in eight-ball and
// snooker, but the nine-ball help icon stays.
TEST_F(BallDressingTest, TexturesAndOverlaysPerGameAndState) {
    const std::string select8 = Prepare8Ball::kSelectView;
    const std::string help = Prepare9Ball::kHelpIcon;
    const std::string tangent = PrepareSnookerBall::kTangentLine;
    const std::string select = PrepareSnookerBall::kSelectView;
    const struct Case {
        const char* game;
        bool practice;
        int id;
        std::string texture;
        std::vector<std::string> overlays;
    } cases[] = {
        {"8", false, 3, "DynamicTextures/Balls/3", {select8}},
        {"8", false, 8, "DynamicTextures/Balls/8", {}},
        {"8", true, 3, "DynamicTextures/Balls/3", {}},
        {"uk", false, 1, "DynamicTextures/Balls/snooker/7", {}},
        {"uk", false, 7, "DynamicTextures/Balls/snooker/7", {}},
        {"uk", false, 8, "DynamicTextures/Balls/8", {}},
        {"uk", false, 9, "DynamicTextures/Balls/snooker/1", {}},
        {"uk", false, 15, "DynamicTextures/Balls/snooker/1", {}},
        {"9", false, 4, "DynamicTextures/Balls/4", {help}},
        {"9", true, 9, "DynamicTextures/Balls/9", {help}},
        {"snooker", false, 1, "DynamicTextures/Balls/snooker/1", {tangent, select}},
        {"snooker", false, 6, "DynamicTextures/Balls/snooker/6", {tangent, select}},
        {"snooker", false, 7, "DynamicTextures/Balls/snooker/7", {tangent}},
        {"snooker", false, 15, "DynamicTextures/Balls/snooker/7", {tangent}},
        {"snooker", true, 2, "DynamicTextures/Balls/snooker/2", {}},
        {"snooker", true, 12, "DynamicTextures/Balls/snooker/7", {}},
        {"numbered", false, 11, "DynamicTextures/Balls/11", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + (c.practice ? " practice " : " ") +
                     std::to_string(c.id));
        appState = std::make_shared<core::AppStateModel>();
        if (c.practice) {
            EnterPractice();
        }
        // The dressing class decides the look here: the open table remains a snooker one for all
        // rows.
        std::shared_ptr<BallDressing> dressing;
        const std::string game = c.game;
        if (game == "8") {
            dressing = std::make_shared<Prepare8Ball>();
        } else if (game == "uk") {
            dressing = std::make_shared<Prepare8UKBall>();
        } else if (game == "9") {
            dressing = std::make_shared<Prepare9Ball>();
        } else if (game == "snooker") {
            dressing = std::make_shared<PrepareSnookerBall>();
        } else {
            dressing = std::make_shared<PrepareNumberedBall>();
        }
        const Dressed dressed = Dress(*dressing, c.id);
        EXPECT_EQ(dressed.texture, c.texture);
        // Compares whole lists, so the snooker rows also require the tangent line ahead of the
        // select overlay.
        EXPECT_EQ(dressed.overlays, c.overlays);
    }
}

TEST_F(BallDressingTest, TheTutorialDecoratorDressesAsTheGameThenHighlights) {
    // The snooker table's own dressing is what the decorator receives.
    PrepareTutorialBallDecorator tutorial;
    // Injected here and not by Dress, so the wrapped dressing is received once. The highlight has
    // to come last in the list, which shows that the wrapped dressing ran first.
    tutorial.Inject(Table());
    const Dressed dressed = Dress(tutorial, 5, false);
    EXPECT_EQ(dressed.texture, "DynamicTextures/Balls/snooker/5");
    EXPECT_EQ(
        dressed.overlays,
        (std::vector<std::string>{PrepareSnookerBall::kTangentLine, PrepareSnookerBall::kSelectView,
                                  PrepareTutorialBallDecorator::kHighlight}));
    // A bare decorator with nothing to wrap leaves the ball alone.
    PrepareBallDecorator bare;
    bare.Inject(Table());
    // Cleared after injection, and Dress is told not to inject again, since that could put a
    // dressing back.
    bare.PrepareBallToDecorate = nullptr;
    const Dressed plain = Dress(bare, 5, false);
    EXPECT_EQ(plain.texture, "");
    EXPECT_TRUE(plain.overlays.empty());
}

// Twenty-two balls make ids 20 and 21 valid models that have no picture. The same dressing object
// is used three times, and ball 3 at the end shows that earlier misses don't stop later balls from
// being dressed.
TEST_F(BallViewsTest, AMissingOverlayOrTextureIsSkipped) {
    Open(RealGameTypes::Snooker, 22);  // no overlay templates registered
    Prepare9Ball nine;
    const Dressed first = Dress(nine, 20);
    EXPECT_EQ(first.texture, "");  // no packaged or drawn ball 20
    EXPECT_TRUE(first.overlays.empty());
    EXPECT_TRUE(Dress(nine, 21, false).overlays.empty());
    EXPECT_EQ(Dress(nine, 3, false).texture, "DynamicTextures/Balls/3");
}

TEST_F(BallViewsTest, AnEliminatedBallTakenFromThePoolStandsOutOfSightBelowTheCloth) {
    Open(RealGameTypes::Billiard8, 2);
    root.physics->At(1).x = 0.3;
    root.physics->At(1).y = 0.2;
    root.physics->At(1).eliminated = true;
    BallController& view = MakeView(1);
    view.StartAfterPool();
    // The model's x of 0.3 is replaced by 10000, y changes sign from 0.2 to -0.2, and the depth is
    // 0.2.
    EXPECT_EQ(view.Object().LocalPosition(), (Vector3{10000.0f, -0.2f, 0.2f}));
}

TEST_F(BallViewsTest, DuringTheSimulationTheViewFollowsSinksAndIsPocketed) {
    Open(RealGameTypes::Billiard8, 2);
    BallController& view = MakeView(1);
    view.StartAfterPool();
    std::vector<int> pocketed;
    auto listener = Table().Get<BallPocketedSignal>()->AddListener(
        [&](engine::Ref<BallController> v) { pocketed.push_back(v->Model()->Id); });

    root.physics->At(1).x = 0.5;
    root.engine.RunFrame(0.02);  // not simulating: the view waits
    EXPECT_EQ(view.Object().LocalPosition().x, 0.0f);

    Simulate();
    // The hole flag is what sinks the view to depth 0.2; x is still the 0.5 written before the
    // simulation began, and y of 0.25 shows as -0.25.
    root.physics->At(1).inHoleAreaBottom = true;
    root.physics->At(1).y = 0.25;
    root.engine.RunFrame(0.02);
    EXPECT_EQ(view.Object().LocalPosition(), (Vector3{0.5f, -0.25f, 0.2f}));
    root.physics->At(1).x = 0.52;
    root.engine.RunFrame(0.02);
    EXPECT_EQ(view.Object().LocalPosition(), (Vector3{0.52f, -0.25f, 0.2f}));
    EXPECT_TRUE(pocketed.empty());

    root.physics->At(1).eliminated = true;
    root.engine.RunFrame(0.02);
    EXPECT_EQ(view.Object().LocalPosition(), (Vector3{10000.0f, -0.25f, 0.2f}));
    // Elimination moves x to 10000 while y and depth stay as they were, and the pocketed signal
    // carries the view whose model id is 1.
    EXPECT_EQ(pocketed, (std::vector<int>{1}));

    // A disabled view (in hand, on the rail) stops following.
    view.SetEnabled(false);
    // The ball is still eliminated in the library, so this frame would expose a disabled view that
    // kept reporting it.
    root.engine.RunFrame(0.02);
    EXPECT_EQ(pocketed.size(), 1u);
}

TEST_F(BallViewsTest, ResetLeavesABallUnderTheTableWhereItIs) {
    Open(RealGameTypes::Billiard8, 3);
    BallController& under = MakeView(1);
    BallController& onCloth = MakeView(2);
    // Both views start from the same displaced, disabled state, so the underTable flag alone
    // accounts for the different outcomes.
    for (BallController* v : {&under, &onCloth}) {
        v->StartAfterPool();
        v->Object().SetLocalPosition({0.1f, 0.1f, 0.2f});
        v->SetEnabled(false);
    }
    root.physics->At(1).underTable = true;
    root.physics->At(1).x = 0.7;
    root.physics->At(2).x = 0.4;
    // No frame follows: the reset is finished by the time Dispatch returns. The view on the cloth
    // takes its model's x of 0.4, returns to depth 0 and is enabled again.
    Table().Get<ResetSignal>()->Dispatch();
    EXPECT_EQ(under.Object().LocalPosition(), (Vector3{0.1f, 0.1f, 0.0f}));  // only the depth
    EXPECT_FALSE(under.Enabled());
    EXPECT_EQ(onCloth.Object().LocalPosition(), (Vector3{0.4f, 0.0f, 0.0f}));
    EXPECT_TRUE(onCloth.Enabled());
}

TEST_F(BallViewsTest, APlacedBallGlidesForFourTenthsOfASecond) {
    Open(RealGameTypes::Billiard8, 3);
    BallController& view = MakeView(1);
    view.StartAfterPool();
    root.physics->At(1).x = 0.4;  // where the raw position puts the ball

    // Addressed to ball 2, so the view of ball 1 must neither move nor pass the raw text to the
    // library.
    Table().Get<PositionBallSignal>()->Dispatch(2, engine::Vector2{}, R"({"other":1})");
    EXPECT_EQ(view.Object().LocalPosition().x, 0.0f);
    EXPECT_EQ(root.physics->lastRawPosition, std::nullopt);

    // The vector (9, 9) is a decoy. The raw text goes to the library, and the glide ends at the x
    // of 0.4 that the library reports.
    Table().Get<PositionBallSignal>()->Dispatch(1, engine::Vector2{9, 9}, R"({"ball":1})");
    EXPECT_EQ(root.physics->lastRawPosition, std::optional<std::string>(R"({"ball":1})"));
    EXPECT_EQ(view.Object().LocalPosition().x, 0.0f);  // starts where it was
    // At 0.2 s of 0.4 the view must lie strictly between the ends; the shape of the curve is left
    // open.
    root.engine.RunFrame(0.2);
    const float halfway = view.Object().LocalPosition().x;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 0.4f);
    // The total is now 0.45 s, past the end of the glide, so the view has to rest on the target.
    root.engine.RunFrame(0.25);
    EXPECT_NEAR(view.Object().LocalPosition().x, 0.4f, 1e-5f);
}

// A turn about x changes sign in the view, so 40 degrees becomes -40, while turns about y and z
// keep theirs.
TEST_F(BallViewsTest, OrientationIsTheLibrarysSeenThroughTheMirroredAxis) {
    Open(RealGameTypes::Billiard8, 2);
    const struct {
        Vector3 axis;
        float degrees;
        float viewDegrees;
    } cases[] = {
        {{1, 0, 0}, 0.0f, 0.0f},     {{1, 0, 0}, 40.0f, -40.0f},  {{1, 0, 0}, -110.0f, 110.0f},
        {{0, 1, 0}, 40.0f, 40.0f},   {{0, 1, 0}, 150.0f, 150.0f}, {{0, 0, 1}, 40.0f, 40.0f},
        {{0, 0, 1}, -75.0f, -75.0f},
    };
    // One view serves all the cases, so a rotation has to replace the previous one instead of
    // adding to it.
    BallController& view = MakeView(1);
    for (const auto& c : cases) {
        // O(i, j): row i, column j of the library's rotation.
        const engine::Quaternion o = engine::Quaternion::AngleAxis(c.degrees, c.axis);
        std::array<std::array<double, 3>, 3> matrix{};
        // The columns of a rotation matrix are the images of the unit axes. Rotating the three
        // axes and storing the components by row therefore gives the row and column layout
        // described above; at 0 degrees it is the identity.
        const Vector3 columns[] = {o * Vector3{1, 0, 0}, o * Vector3{0, 1, 0},
                                   o * Vector3{0, 0, 1}};
        for (int j = 0; j < 3; ++j) {
            matrix[0][static_cast<size_t>(j)] = columns[j].x;
            matrix[1][static_cast<size_t>(j)] = columns[j].y;
            matrix[2][static_cast<size_t>(j)] = columns[j].z;
        }
        root.physics->At(1).matrix = matrix;
        view.setRotation();
        const engine::Quaternion expected = engine::Quaternion::AngleAxis(c.viewDegrees, c.axis);
        EXPECT_LT(engine::Angle(view.ToRotate()->LocalRotation(), expected), 0.1f)
            << c.axis.x << c.axis.y << c.axis.z << " " << c.degrees;
        // The root must stay unturned, since just the toRotate child rolls.
        EXPECT_EQ(view.Object().LocalRotation(), engine::Quaternion::Identity());
    }
}

TEST_F(BallViewsTest, ViewPositionTakesTheContainersScaleButNotItsPlace) {
    Open(RealGameTypes::Billiard8, 2);
    root.physics->At(1).x = 0.5;
    root.physics->At(1).y = 0.25;
    BallController& view = MakeView(1);
    SceneObject& container = *view.Object().Parent();
    container.SetLocalScale({2, 2, 2});
    container.SetLocalPosition({100, 100, 0});
    // With a scale of 2, the model's (0.5, 0.25) becomes (1.0, -0.5); the container's offset of
    // 100 must not appear in the result.
    const Vector3 p = view.getViewPosition();
    EXPECT_NEAR(p.x, 1.0f, 1e-6f);
    EXPECT_NEAR(p.y, -0.5f, 1e-6f);

    // Dragged views write their place back, y mirrored.
    view.Object().SetLocalPosition({0.3f, -0.1f, 0.0f});
    view.SetViewPosition();
    // The container's scale of 2 isn't applied on the way back: local (0.3, -0.1) is stored as
    // (0.3, 0.1). The tolerance covers float values widened to double.
    EXPECT_NEAR(root.physics->At(1).x, 0.3, 1e-6);
    EXPECT_NEAR(root.physics->At(1).y, 0.1, 1e-6);
}

TEST_F(BallViewsTest, ABallReturnedToTheTableIsPlacedAndAnnounced) {
    Open(RealGameTypes::Billiard8, 2);
    root.physics->At(1).eliminated = true;
    BallController& view = MakeView(1);
    view.StartAfterPool();
    view.SetEnabled(false);
    int announced = 0;
    auto listener = Table().Get<BallMovedToTableSignal>()->AddListener([&](auto) { ++announced; });
    root.physics->At(1).x = 0.6;
    // With false, the library call and the announcement still happen but x stays at 10000. With
    // true, the view also goes to the model's place and is enabled.
    view.ReturnBallToTable(false);
    EXPECT_EQ(view.Object().LocalPosition(), (Vector3{10000.0f, 0.0f, 0.0f}));  // the rail moves it
    view.ReturnBallToTable(true);
    EXPECT_EQ(view.Object().LocalPosition(), (Vector3{0.6f, 0.0f, 0.0f}));
    EXPECT_TRUE(view.Enabled());
    EXPECT_EQ(announced, 2);
    // Both calls reach the library, whatever the flag says about placing the view.
    EXPECT_EQ(root.physics->Count("move_ball_to_table 1"), 2);
}

TEST_F(BallViewsTest, TheProjectorStandsAQuarterAwayFromTheLight) {
    Open(RealGameTypes::Billiard8, 2);
    auto& light = root.engine.GetScene().CreateObject("Light");
    light.SetPosition({0, 0, -4});
    // Bound under its name before the projector is injected, because the controller finds its
    // light through the table's injector.
    Table().BindValue<SceneObject>(light, inject::Scope::Local, "Light");
    auto& ball = root.engine.GetScene().CreateObject("Ball", &table->Object());
    ball.SetPosition({3, 0, 0});
    auto& projector = root.engine.GetScene().CreateObject("Projector", &ball);
    projector.AddComponent<BallProjectorController>().InjectWith(Table());
    root.engine.RunFrame(0.02);
    // From the light at (0, 0, -4) to the ball at (3, 0, 0) is (3, 0, 4), length 5, so the unit
    // direction is (0.6, 0, 0.8). A quarter of that beyond the ball gives x 3.15 and z 0.2.
    EXPECT_NEAR(projector.Position().x, 3.0f + 0.25f * 0.6f, 1e-5f);
    EXPECT_NEAR(projector.Position().z, 0.25f * 0.8f, 1e-5f);
    ball.SetPosition({0, 0, -4});  // on the light itself
    root.engine.RunFrame(0.02);
    // With ball and light in one place there is no direction to normalize; the projector must sit
    // on the ball rather than end up at NaN.
    EXPECT_EQ(projector.Position(), (Vector3{0, 0, -4}));
}

}  // namespace
}  // namespace baize::table
