/*
 * Drives the tutorial's player actions one at a time on a table opened in tutorial mode, sending
 * by hand the signals that touches, aim prediction and shots would send. The usual path is Watch,
 * which injects the action and records its result in outcome, then Perform, then signals and
 * engine frames, then a look at outcome. The touch signals, the scripted physics and the global
 * input state are shared by the cases within a test, so loops reset what they changed. The last
 * two tests call the factory's static functions and need no table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/ui/HierarchyTinter.h"
#include "core/models/AppTutorialModel.h"
#include "core/signals/RewardSignals.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/physics2d/QueryWorld.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/render/InputEvent.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/Screen.h"
#include "table/TableTestSupport.h"
#include "table/balls/BallController.h"
#include "table/models/CueModel.h"
#include "table/physics/BallModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/signals/TableSignals.h"
#include "table/tutorial/PlayerActions.h"
#include "table/tutorial/TableTutorialConfigurator.h"
#include "table/tutorial/TableTutorialModel.h"
#include "table/tutorial/TapIndicator.h"
#include "table/tutorial/TutorialCommands.h"
#include "table/tutorial/TutorialEngine.h"
#include "table/tutorial/TutorialFactory.h"
#include "table/tutorial/TutorialSignals.h"

namespace baize::table {
namespace {

using core::AppStates;
using core::AppTransitions;
using engine::SceneObject;

// The tutorial table over the scripted library, with three ball views whose colliders the aim's
// prediction can name.
class TutorialActionsTest : public ::testing::Test {
protected:
    // The physics world is set globally, and it has to be in place before SetUp creates the first
    // collider.
    TutorialActionsTest() { engine::Physics2D::SetWorld(world); }
    // Scene objects go first, while their physics world is still set. Clearing the world and the
    // input afterwards keeps global state from reaching the next test.
    ~TutorialActionsTest() override {
        root.engine.GetScene().DestroyAll();
        engine::Physics2D::SetWorld(nullptr);
        engine::Input::Reset();
    }

    // The order matters: bindings and the tutorial mode are registered first, then the state moves
    // to TUTORIAL, then the table opens and finds them all. Ball views come last because they need
    // the models that InitializeTable provides.
    void SetUp() override {
        auto& r = root.Injector();
        using inject::Scope;
        // Bound across contexts because the table resolves its dependencies through its own
        // injector, not through the root's.
        r.BindValue<core::AppStateModel>(state, Scope::CrossContext);
        r.BindValue<core::AppTutorialModel>(tutorial, Scope::CrossContext);
        r.BindSingleton<core::IndicateBackButtonSignal>(Scope::CrossContext);
        r.BindSingleton<core::ShowDailyBonusTicketScreenSignal>(Scope::CrossContext);
        r.BindSingleton<core::ProgressiveBonusCollectedSignal>(Scope::CrossContext);
        root.modes->Register(TypeOfGame::TUTORIAL, [](const core::TableConnectionModel&,
                                                      TableModeConfigurators::Configurators& l) {
            l.push_back(std::make_shared<TableTutorialConfigurator>());
        });
        state->FSM().ChangeState(AppTransitions::START_TUTORIAL);
        root.physics->SetBallCount(3);
        // A marker text, not a real layout; the pot test uses it to see whether the layout was put
        // back.
        root.physics->lastLayout = "before";
        table = &root.OpenTable(core::RealGameTypes::Snooker, TypeOfGame::TUTORIAL);
        Get<PhysicsEngine>()->InitializeTable();
        auto& scene = root.engine.GetScene();
        for (const auto& model : Get<PhysicsEngine>()->Balls) {
            auto& ball = scene.CreateObject("Ball", &table->Object());
            // Views stand 3 units apart with a radius of 0.5, so no two colliders overlap.
            ball.SetPosition({static_cast<float>(model->Id) * 3.0f, 5.0f, 0.0f});
            ball.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
            ball.AddComponent<BallController>().SetModel(model);
            // Views are stored in model order, and Contact uses a ball's id as the index, so ids
            // must match that order.
            balls.push_back(&ball);
        }
        indicator = &scene.CreateObject("Indicator", &table->Object());
        engine::Physics2D::SyncTransforms();
        // The actions receive these two signals through their constructors, so the fixture creates
        // them itself.
        touchUp = std::make_shared<TouchSignal>();
        touchDown = std::make_shared<TouchSignal>();
    }

    inject::Injector& Table() { return support::TableRoot::TableInjector(*table); }
    template <class T>
    std::shared_ptr<T> Get() {
        return Table().Get<T>();
    }
    // Steps of 0.02 after a zero-length frame. A wait that is not a multiple is rounded up:
    // Run(0.15) makes eight steps, 0.16 seconds.
    void Run(double seconds) {
        root.engine.RunFrame(0.0);
        for (double t = 0; t < seconds - 1e-9; t += 0.02) {
            root.engine.RunFrame(0.02);
        }
    }
    // The aim's prediction touches the ball of this id.
    void Contact(int id) {
        // The collider's id is all the hit carries, so the action has to get from the collider to
        // its ball.
        engine::PhysicsHit hit;
        hit.collider =
            balls[static_cast<size_t>(id)]->GetComponent<engine::CircleCollider2D>()->Id();
        Get<GhostBallCollidedSignal>()->Dispatch({}, hit);
    }
    // An empty hit is enough: for a cushion the signal itself is the message.
    void Cushion() { Get<GhostBandCollidedSignal>()->Dispatch({}, engine::PhysicsHit{}); }
    template <class A>
    std::shared_ptr<A> Watch(std::shared_ptr<A> action) {
        // Injection comes before the callbacks and before the caller's Perform, since the action
        // needs its signals and models by then. The callbacks append rather than overwrite, so an
        // action reporting twice would show up in outcome.
        TutorialExtensions::Inject(action, Table());
        action->SetFinished([this](ITutorialAction&) { outcome.push_back("finished"); });
        action->SetFailed([this](ITutorialAction&) { outcome.push_back("failed"); });
        return action;
    }
    float IndicatorAlpha() const {
        // Without a tinter the result is -1, which no real alpha equals, so a missing indicator
        // fails the comparison instead of crashing the test.
        auto* tinter = indicator->GetComponent<common::HierarchyTinter>();
        return tinter ? tinter->RawTint().a : -1.0f;
    }

    std::shared_ptr<engine::QueryWorld> world = std::make_shared<engine::QueryWorld>();
    support::TableRoot root;
    std::shared_ptr<core::AppStateModel> state = std::make_shared<core::AppStateModel>();
    // Declared ahead of tutorial, whose initializer uses it; members are initialized in order of
    // declaration.
    std::shared_ptr<engine::MemoryPreferences> prefs =
        std::make_shared<engine::MemoryPreferences>();
    std::shared_ptr<core::AppTutorialModel> tutorial =
        std::make_shared<core::AppTutorialModel>(prefs);
    TableContextView* table = nullptr;
    std::vector<SceneObject*> balls;
    SceneObject* indicator = nullptr;
    std::shared_ptr<TouchSignal> touchUp, touchDown;
    std::vector<std::string> outcome;
};

// Goes through one cancelled aim and one completed aim with the same action, which shows that a
// cushion resets the aim without ending the action.
TEST_F(TutorialActionsTest, AimingFinishesOnlyOnReleaseAndACushionCancels) {
    auto aim = Watch(std::make_shared<AimOnBallAction>(touchUp, touchDown, 1,
                                                       engine::Ref<SceneObject>(*indicator)));
    aim->Perform();
    // Perform publishes the ball of the lesson in the shared model, and finishing sets it back to
    // -1.
    EXPECT_EQ(Get<ITableTutorialModel>()->CurrentBallToPot(), 1);
    Run(0.35);
    EXPECT_FLOAT_EQ(IndicatorAlpha(), 1.0f) << "the indicator fades in";
    touchDown->Dispatch();
    Contact(1);
    // A contact is judged about a tenth of a second after it arrives, so CanFinish is asked after
    // 0.15.
    Run(0.15);
    EXPECT_TRUE(aim->CanFinish());
    EXPECT_TRUE(outcome.empty()) << "the finger is still down";
    // The cushion discards the contact already accepted, so the release that follows has nothing
    // to finish.
    Cushion();
    touchUp->Dispatch();
    EXPECT_TRUE(outcome.empty()) << "the cushion cancelled the aim";
    touchDown->Dispatch();
    Contact(1);
    Run(0.15);
    touchUp->Dispatch();
    EXPECT_EQ(outcome, std::vector<std::string>{"finished"});
    EXPECT_EQ(Get<ITableTutorialModel>()->CurrentBallToPot(), -1);
}

// The prediction can sweep over several balls in a moment, so the last contact within the delay
// decides. Touching 2 and then 1 may finish the aim at ball 1; touching 1 and then 2 may not,
// although the right ball was hit first.
TEST_F(TutorialActionsTest, AContactChangingWithinOneTenthIsJudgedOnTheLast) {
    const struct {
        int first, last;
        bool canFinish;
    } cases[] = {{2, 1, true}, {1, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        outcome.clear();
        auto aim = Watch(std::make_shared<AimOnBallAction>(touchUp, touchDown, 1,
                                                           engine::Ref<SceneObject>(*indicator)));
        aim->Perform();
        touchDown->Dispatch();
        Contact(c.first);
        // Shorter than the tenth, so the second contact arrives while the first is still waiting
        // to be judged.
        Run(0.04);
        Contact(c.last);
        Run(0.15);
        EXPECT_EQ(aim->CanFinish(), c.canFinish);
        touchUp->Dispatch();
        EXPECT_EQ(outcome.size(), c.canFinish ? 1u : 0u);
        // Leaves neither an accepted contact nor a finger down before the next case uses the same
        // signals.
        Cushion();
        touchUp->Dispatch();
    }
}

// With no release left to wait for, finishing takes two delays in a row: about a tenth to judge
// the contact, then another tenth. At 0.16 seconds nothing has been reported; by 0.26 the action
// has finished.
TEST_F(TutorialActionsTest, AimingWithTheFingerUpFinishesOneTenthAfterTheCheck) {
    auto aim = Watch(std::make_shared<AimOnBallAction>(touchUp, touchDown, 1,
                                                       engine::Ref<SceneObject>(*indicator)));
    aim->Perform();
    touchUp->Dispatch();
    Contact(1);
    Run(0.15);
    EXPECT_TRUE(outcome.empty());
    Run(0.1);
    EXPECT_EQ(outcome, std::vector<std::string>{"finished"});
}

// Once a shot has started the aim can no longer succeed, even on the right ball. Failure is held
// back until the simulation stops, so the lesson is not restarted while balls are rolling.
TEST_F(TutorialActionsTest, AShotDuringTheAimFailsItWhenTheBallsStop) {
    auto aim = Watch(std::make_shared<AimOnBallAction>(touchUp, touchDown, 1,
                                                       engine::Ref<SceneObject>(*indicator)));
    aim->Perform();
    Get<SimulationStartSignal>()->Dispatch();
    Contact(1);
    Run(0.15);
    EXPECT_FALSE(aim->CanFinish()) << "not while the shot runs";
    EXPECT_TRUE(outcome.empty());
    Get<SimulationStopSignal>()->Dispatch();
    EXPECT_EQ(outcome, std::vector<std::string>{"failed"});
}

TEST_F(TutorialActionsTest, APotThatLeavesTheBallOnTheTableRestoresTheLayoutAndFails) {
    const struct {
        bool potted;
        std::string outcome;
        std::string layout;
    } cases[] = {{false, "failed", "before"}, {true, "finished", "after the shot"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.potted);
        outcome.clear();
        // The previous case changed the scripted library, so layout and ball are put back before
        // the action starts.
        root.physics->lastLayout = "before";
        root.physics->balls[1].underTable = false;
        auto pot = Watch(std::make_shared<PotBallAction>(1, engine::Ref<SceneObject>(*indicator)));
        // Set before Perform so that there is a known value to return to after a failed shot.
        Get<CueModel>()->SetAlpha(0.4);
        pot->Perform();
        Get<ShootSignal>()->Dispatch(std::string("{}"));
        // The scripted library plays no shot, so its results are written by hand between the shoot
        // and stop signals: a new layout and whether ball 1 has left the table.
        root.physics->lastLayout = "after the shot";
        root.physics->balls[1].underTable = c.potted;
        Get<CueModel>()->SetAlpha(-1.0);
        Get<SimulationStopSignal>()->Dispatch();
        EXPECT_EQ(outcome, std::vector<std::string>{c.outcome});
        EXPECT_EQ(root.physics->lastLayout.value_or(""), c.layout);
        // Outcome and layout are settled as soon as the stop signal returns, but the cue's Alpha
        // is checked after a short wait. A failed pot brings back 0.4; a successful one leaves the
        // -1 set after the shot.
        Run(0.15);
        EXPECT_DOUBLE_EQ(Get<CueModel>()->Alpha(), c.potted ? -1.0 : 0.4);
    }
}

TEST_F(TutorialActionsTest, TheStrengthControlHidesThePotIndicatorFromOneTenth) {
    const struct {
        double force;
        float alpha;
    } cases[] = {{0.04, 1.0f}, {0.05, 1.0f}, {0.075, 1.0f / 3.0f}, {0.1, 0.0f}, {0.2, 0.0f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(PotBallAction::IndicatorAlpha(c.force), c.alpha, 1e-6) << c.force;
    }
    auto pot = Watch(std::make_shared<PotBallAction>(1, engine::Ref<SceneObject>(*indicator)));
    pot->Perform();
    // Gives the indicator time to appear first. After that its alpha follows Force at once, with
    // no frame between setting the value and checking it.
    Run(0.6);
    Get<CueModel>()->Force.SetValue(0.075);
    EXPECT_NEAR(IndicatorAlpha(), 1.0f / 3.0f, 1e-6);
    Get<CueModel>()->Force.SetValue(0.1);
    EXPECT_FLOAT_EQ(IndicatorAlpha(), 0.0f);
}

// Adds what a tap needs beyond the base table: a screen size, a main camera to turn pixels into
// world positions, and a marker with a collider to hit.
class TapActionTest : public TutorialActionsTest {
protected:
    void SetUp() override {
        TutorialActionsTest::SetUp();
        engine::Screen::Set(kWidth, kHeight);
        auto& scene = root.engine.GetScene();
        auto& camera = scene.CreateObject("Main Camera", &table->Object());
        camera.SetTag("MainCamera");
        // Half the view's height is 5 units, so 400 pixels show 10 units, or 40 pixels a unit.
        // Camera and marker are siblings at the same spot, so the 1-unit box covers pixels 180 to
        // 220 on both axes.
        camera.AddComponent<engine::Camera>().SetOrthographicSize(5.0f);
        mainCamera = &camera;
        auto& marker = scene.CreateObject("Marker", &table->Object());
        indicatorComponent = &marker.AddComponent<TapIndicator>();
        indicatorComponent->waveInterval = 0.0f;
        marker.AddComponent<engine::BoxCollider2D>().SetSize({1.0f, 1.0f});
        // The marker's collider was added after the base SetUp had synchronized, so this has to be
        // done again.
        engine::Physics2D::SyncTransforms();
    }
    // The pointer at a window pixel.
    void Pointer(float x, float y) {
        // Goes straight into the global input as a frame of its own; no engine frame has to run.
        engine::InputEvent move;
        move.type = engine::InputEventType::PointerMove;
        move.position = {x, y};
        engine::Input::BeginFrame({move}, kHeight);
    }
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 400;
    // The middle of the square window on both axes, so it is on the marker whichever way y is
    // counted. kOff lies near a corner, well outside the box.
    static constexpr float kOn = 200.0f;
    static constexpr float kOff = 10.0f;
    SceneObject* mainCamera = nullptr;
    TapIndicator* indicatorComponent = nullptr;
};

// Both ends of the tap are tested apart, so a finger that slides onto the marker or off it does
// not count.
TEST_F(TapActionTest, ATapCountsOnlyWhenItStartsAndEndsOnTheMarker) {
    const struct {
        float down, up;
        bool counts;
    } cases[] = {{kOff, kOn, false}, {kOn, kOff, false}, {kOff, kOff, false}, {kOn, kOn, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.down << " " << c.up);
        outcome.clear();
        auto tap = Watch(std::make_shared<TapAction>(
            touchUp, touchDown, engine::Ref<TapIndicator>(*indicatorComponent)));
        tap->Perform();
        // The pointer moves before each touch signal, because the tap is judged by where it is
        // when the signal arrives.
        Pointer(c.down, c.down);
        touchDown->Dispatch();
        Pointer(c.up, c.up);
        touchUp->Dispatch();
        EXPECT_EQ(outcome.size(), c.counts ? 1u : 0u);
    }
}

TEST_F(TapActionTest, WithoutAMainCameraNoTapIsOnTheMarker) {
    // The untagged camera still exists but no longer counts as the main one. The pointer sits on
    // the marker, so the missing camera is the sole reason for refusal.
    mainCamera->SetTag("Untagged");
    auto tap = Watch(std::make_shared<TapAction>(touchUp, touchDown,
                                                 engine::Ref<TapIndicator>(*indicatorComponent)));
    tap->Perform();
    Pointer(kOn, kOn);
    touchDown->Dispatch();
    touchUp->Dispatch();
    EXPECT_TRUE(outcome.empty());
    EXPECT_FALSE(tap->PointerOnMarker());
}

// The start is the stored step plus one, so -1, meaning no step finished yet, gives 0. A player
// who finished the tutorial before starts again from 0, whatever step is stored.
TEST(TutorialFactoryTest, TheTutorialResumesAfterTheLastFinishedStep) {
    const struct {
        bool finishedBefore;
        int last;
        int start;
    } cases[] = {{false, -1, 0}, {false, 0, 1}, {false, 1, 2}, {false, 2, 3}, {true, 2, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(TutorialFactory::StartStep(c.finishedBefore, c.last), c.start);
    }
    // A stored step of 3 asks for a step beyond the last: the engine starts the first.
    EXPECT_EQ(TutorialFactory::StartStep(false, 3), 4);
}

// The descriptions are compared as text, digits included, so a change in number formatting or key
// order fails here just as a moved ball does. The argument 22 comes back as ball_count.
TEST(TutorialFactoryTest, TheFourSetUpsPlaceTheirBallsAndAim) {
    const auto setUps = TutorialFactory::SetUps(22);
    ASSERT_EQ(setUps.size(), 4u);
    EXPECT_DOUBLE_EQ(setUps[0].Alpha, 0.447202527480163);
    EXPECT_DOUBLE_EQ(setUps[3].Alpha, 2.48384119969446);
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // starts-with check.
    EXPECT_EQ(setUps[0].tableDescription.rfind(
                  R"({"ball_count":22,"balls":[{"x":-0.7415012001991272,)", 0),
              0u);
    EXPECT_NE(setUps[2].tableDescription.find(
                  R"({"x":-1.1974968910217285,"y":-0.4964902997016907,"on_table":1})"),
              std::string::npos);
    EXPECT_EQ(setUps[0].tableDescription, setUps[1].tableDescription);
}

}  // namespace
}  // namespace baize::table
