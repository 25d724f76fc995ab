/*
 * These tests play a practice 8-ball table through window input: tapping to aim, pulling the
 * strength meter to shoot, and drawing the aimed table. Input events enter through the event
 * system and a frame follows, after which the tests read the cue, input and table-state models.
 * The fixture first runs frames until the table accepts input, and the tests check its ready flag
 * before doing anything else. World points and slider values are turned into window pixels, so the
 * path from screen to model is covered too. The last test compares an offscreen rendering with a
 * stored image.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/ui/RaycastedObjectsModel.h"
#include "engine/render/InputEvent.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlRuntime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/SceneDrawer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiGeometry.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/Screen.h"
#include "support/GoldenImage.h"
#include "table/balls/BallController.h"
#include "table/balls/BallsCollection.h"
#include "table/balls/BallsSpawner.h"
#include "table/content/PracticeFixture.h"
#include "table/content/TableScenePieces.h"
#include "table/content/WindowInput.h"
#include "table/ghost/GhostBallView.h"
#include "table/models/CueModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/StateInTable.h"
#include "table/physics/BallModel.h"
#include "table/signals/TableSignals.h"
#include "table/strength/StrengthMetterController.h"

namespace baize::table {
namespace {

using engine::InputEvent;
using engine::InputEventType;
using engine::SceneObject;

// The practice table of 8-ball driven as the application drives it: window input through the
// event system, then the frame. A small window keeps the golden image small.
class ShotPlayTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    // The drivers are chosen once, before any fixture is built, so the suite runs without a
    // display and draws in software.
    static void SetUpTestSuite() {
        engine::SdlRuntime::UseHeadlessDrivers();
        engine::SdlRuntime::UseSoftwareRendering();
    }

    ShotPlayTest() {
        // Screen size and input state are global. They are set before the table opens, and the
        // destructor resets input so that a held pointer cannot reach the next test.
        engine::Screen::Set(kWidth, kHeight);
        engine::Input::Reset();
        practice.root.engine.GetScene()
            .CreateObject("EventSystem")
            .AddComponent<engine::EventSystem>();
        // The client's root holds it; the table's pointer reads it.
        if (!practice.root.Injector().HasBinding<common::RaycastedObjectsModel>()) {
            practice.root.Injector().BindSingleton<common::RaycastedObjectsModel>(
                inject::Scope::CrossContext);
        }
        view = practice.Open(core::RealGameTypes::Billiard8);
        input = practice.Get<InputEnabledModel>();
        cue = practice.Get<CueModel>();
        state = practice.Get<StateInTable>();
        // Until the cue rests at the cue ball and input is on.
        ready = RunUntil([&] { return input->IsEnabled(); }, 5 * 60);
        Frames(5);
    }
    ~ShotPlayTest() override { engine::Input::Reset(); }

    void Frame(const std::vector<InputEvent>& events = {}) { window.Frame(events); }
    void Frames(int count) { window.Frames(count); }
    bool RunUntil(const std::function<bool()>& condition, int maxFrames) {
        return window.RunUntil(condition, maxFrames);
    }
    static InputEvent Pointer(InputEventType type, engine::Vec2 at) {
        return support::WindowInput::Pointer(type, at);
    }
    engine::Vec2 WindowOf(engine::Vector3 world) { return window.WindowOf(world); }
    // Finds the view whose model has id 0, passing over views without a model. Throwing gives a
    // clear failure where a null reference could not be returned.
    SceneObject& CueBall() {
        for (BallController* ball :
             practice.Table().Get<BallsCollection>(BallsCollection::kName)->Balls()) {
            if (ball->Model() && ball->Model()->Id == 0) {
                return ball->Object();
            }
        }
        throw std::runtime_error("no cue ball");
    }
    // Down and up are sent in separate frames so that both are seen, and two more frames let the
    // result reach the models.
    void Tap(engine::Vec2 at) {
        Frame({Pointer(InputEventType::PointerDown, at)});
        Frame({Pointer(InputEventType::PointerUp, at)});
        Frames(2);
    }

    // Declared before window, which is built from it and must not outlive it.
    support::PracticeFixture practice{kWidth, kHeight};
    support::WindowInput window{practice, kWidth, kHeight};
    TableContextView* view = nullptr;
    std::shared_ptr<InputEnabledModel> input;
    std::shared_ptr<CueModel> cue;
    std::shared_ptr<StateInTable> state;
    bool ready = false;
};

TEST_F(ShotPlayTest, ATapOnTheTableAimsAtTheTappedPoint) {
    ASSERT_TRUE(ready);
    const engine::Vector3 white = CueBall().Position();
    struct Case {
        float dx, dy;  // world units from the cue ball
    };
    // The expected angle is that of the offset: (0, 2) gives about 1.571 radians and (-3, -1)
    // about -2.820. The second case checks that the signs of both parts are respected.
    for (const Case& c : {Case{0, 2}, Case{-3, -1}, Case{2.5f, 0.5f}}) {
        Tap(WindowOf({white.x + c.dx, white.y + c.dy, 0}));
        EXPECT_NEAR(cue->Alpha(), std::atan2(c.dy, c.dx), 0.02) << c.dx << "," << c.dy;
    }
}

TEST_F(ShotPlayTest, TheMeterPulledToHalfTheLineShootsAtHalfTheForceAndTheTableAimsAgain) {
    ASSERT_TRUE(ready);
    Frames(60);  // the meter has slid in
    auto* meter = practice.Named(TableScenePieces::kMainCanvas)
                      ->GetComponentInChildren<StrengthMetterController>();
    ASSERT_NE(meter, nullptr);
    engine::Slider& force = *meter->slider;
    const float line = meter->limitLine->Value();
    // The pull below goes to half of this value, so a line at zero would make the test
    // meaningless.
    ASSERT_GT(line, 0.0f);
    const engine::RectF track = engine::UiGeometry::ScreenBounds(force.Object());  // y up
    // Turns a slider value into a window point in the middle of the track. The bounds have y up
    // and the window has y down, hence the subtraction: with a track at y 100 and 200 high, value
    // 0.5 lands at 360 - 200 = 160.
    auto at = [&](float value) {
        return engine::Vec2{track.x + track.width / 2,
                            static_cast<float>(kHeight) - (track.y + value * track.height)};
    };
    // A negative start value shows later whether the shot signal came at all.
    double shotForce = -1.0;
    // The force is copied inside the handler, so the test keeps the value at the moment of the
    // shot whatever happens to the cue afterwards.
    auto shot =
        practice.Get<MakeShootSignal>()->AddListener([&] { shotForce = cue->Force.Value(); });
    const double full = cue->Force.Value();  // nothing pulled yet
    (void)full;
    Frame({Pointer(InputEventType::PointerDown, at(0.02f))});
    // Ten steps imitate a drag. The last one, with i at 10, ends exactly at half the line.
    for (int i = 1; i <= 10; ++i) {
        Frame({Pointer(InputEventType::PointerMove, at(line / 2 * static_cast<float>(i) / 10))});
    }
    EXPECT_NEAR(force.Value(), line / 2, 0.01);
    // The maximum for this cue: the force with the slider at the line is max, so half is half.
    const double expected = cue->Force.Value();
    Frame({Pointer(InputEventType::PointerUp, at(line / 2))});
    ASSERT_GE(shotForce, 0.0) << "no shot";
    // Letting go must not alter the force that was set by the drag.
    EXPECT_NEAR(shotForce, expected, 1e-9);
    // The full force depends on the cue's power limit. A limit of 2, for example, would give 0.6,
    // so the shot should be 0.3 within 0.006.
    const double maximum = 0.3 + 0.15 * cue->PowerLimitValue.Value();
    EXPECT_NEAR(shotForce, maximum / 2, 0.01 * maximum);

    // Simulation is awaited first. Without this step the wait for Move could succeed at once on
    // the state from before the shot.
    ASSERT_TRUE(RunUntil([&] { return state->TableState == TableStates::Simulation; }, 60));
    ASSERT_TRUE(RunUntil(
        [&] { return state->TableState == TableStates::Move && input->IsEnabled(); }, 60 * 60))
        << "the table never returned to aiming";
}

TEST_F(ShotPlayTest, AnAimedTableShowsTheGhostBallRulerAndLines) {
    ASSERT_TRUE(ready);
    // Toward the rack, a little off the line of centres.
    const engine::Vector3 white = CueBall().Position();
    // An offset of 0.35 over 6 units turns the aim by about 0.058 radians, enough for the lines
    // after contact to part visibly.
    Tap(WindowOf({white.x + 6.0f, white.y + 0.35f, 0}));
    // Lets movements and fades settle, so the picture does not depend on the frame in which it is
    // taken.
    Frames(60);
    auto* ghost = view->Object().GetComponentInChildren<GhostBallView>();
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(ghost->HasHitBall());

    engine::SceneDrawer drawer;
    engine::DrawList list;
    // The list is drawn and rendered at the window's own size, so pixels can be compared one to
    // one.
    drawer.Draw(practice.root.engine.GetScene(), list, kWidth, kHeight);
    engine::OffscreenRenderer renderer(kWidth, kHeight, nullptr, "");
    renderer.Render(list);
    const auto golden =
        baize::testing::CompareWithGolden(renderer, "tests/table/shotplay/golden/aimed8.png");
    // When the stored image has just been written there is nothing to compare with, so the test is
    // skipped and not passed.
    if (golden.updated) {
        GTEST_SKIP() << "golden image written";
    }
    ASSERT_TRUE(golden.error.empty()) << golden.error;
    // Up to 60 of the 230400 pixels may differ, which leaves room for small drawing differences.
    EXPECT_LE(golden.badPixels, 60) << "pixels off the golden image";
}

}  // namespace
}  // namespace baize::table
