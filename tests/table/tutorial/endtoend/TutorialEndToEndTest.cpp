/*
 * Plays the tutorial from its first step to the return to the game choice, with real shots on the
 * physics table. The helpers act as the player: they write the aim and force into the cue model,
 * dispatch touch and shoot signals, and place the pointer on the tap marker. After each action the
 * frame loop runs until the step number changes or a time limit passes, and the test then checks
 * the stored progress and the number of shots. A second test plays a wrong shot and expects the
 * first step to be set up afresh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "common/ui/RaycastedObjectsModel.h"
#include "core/models/AppTutorialModel.h"
#include "core/signals/RewardSignals.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppTransitions.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/render/InputEvent.h"
#include "engine/render/SdlRuntime.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextMetrics.h"
#include "engine/text/TextRasterizer.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Screen.h"
#include "kestrum_geometry.h"
#include "shell/localization/FontFallbackService.h"
#include "shell/localization/VocabularyService.h"
#include "table/content/PracticeFixture.h"
#include "table/models/CueModel.h"
#include "table/models/StrengthMetterModel.h"
#include "table/physics/BallModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/scene/TableSceneOpener.h"
#include "table/signals/TableSignals.h"
#include "table/tutorial/TableTutorialModel.h"
#include "table/tutorial/TutorialEngine.h"
#include "table/tutorial/TutorialFactory.h"
#include "table/tutorial/TutorialSceneFixture.h"
#include "table/tutorial/TutorialTableScene.h"

namespace baize::table {
namespace {

// The whole lesson played as a player would: aim, pot, two taps, aim and pot.
class TutorialEndToEnd : public TutorialSceneTest {
protected:
    // TapMarker leaves a pointer position in the global input state, which would otherwise carry
    // over into the next test.
    ~TutorialEndToEnd() override { engine::Input::Reset(); }

    TutorialEngine* Lesson() {
        return Find(TutorialTableScene::kTutorial)->GetComponent<TutorialEngine>();
    }
    TutorialFactory* Factory() {
        return Find(TutorialTableScene::kTutorial)->GetComponent<TutorialFactory>();
    }
    // The view's aim along a direction of the library's table (its y is mirrored on screen).
    static double AlphaAlong(double dx, double dy) { return -std::atan2(dy, dx); }
    BallModel& Ball(int id) {
        return *fixture.Get<PhysicsEngine>()->Balls[static_cast<size_t>(id)];
    }
    // Aims the cue straight at the ball and lifts the finger.
    void AimAt(int id) {
        auto& cueBall = Ball(0);
        auto& target = Ball(id);
        // The aim is set before the touch begins and stays the same until the finger is lifted.
        // For a target at offset (1, 1) the angle is -atan2(1, 1), about -0.785.
        fixture.Get<CueModel>()->SetAlpha(
            AlphaAlong(target.X() - cueBall.X(), target.Y() - cueBall.Y()));
        Factory()->TouchDown->Dispatch();
        fixture.driver.RunFor(0.3);
        Factory()->TouchUp->Dispatch();
    }
    // Strikes the cue ball so that the ball heads into its nearest pocket.
    void PotBall(int id, double force) {
        // Positions are read once, at the call, so the balls should be at rest by then.
        auto& cueBall = Ball(0);
        auto& target = Ball(id);
        const auto& table = kestrum::kSnookerTable;
        // Distance alone picks the pocket, and on a tie the earlier one stays. Neither the cutting
        // angle nor balls in the way are looked at, so this suits only layouts with a clear shot.
        const kestrum::Pocket* best = &table.pockets[0];
        for (const auto& pocket : table.pockets) {
            if (std::hypot(pocket.centre.x - target.X(), pocket.centre.y - target.Y()) <
                std::hypot(best->centre.x - target.X(), best->centre.y - target.Y())) {
                best = &pocket;
            }
        }
        const double px = best->centre.x - target.X();
        const double py = best->centre.y - target.Y();
        // Used as a divisor below, so the target must not lie exactly on the pocket's centre.
        const double len = std::hypot(px, py);
        // The cue ball's centre must be here at contact: two radii from the target, on the side
        // away from the pocket. If the pocket lies straight along +x, px / len is 1 and py is 0,
        // so the point is (X - 2r, Y).
        const double gx = target.X() - 2.0 * table.ballRadius * px / len;
        const double gy = target.Y() - 2.0 * table.ballRadius * py / len;
        auto cue = fixture.Get<CueModel>();
        cue->SetAlpha(AlphaAlong(gx - cueBall.X(), gy - cueBall.Y()));
        cue->Force.SetValue(force);
        // The signal carries no arguments, so angle and force must already be in the cue model.
        fixture.Get<MakeShootSignal>()->Dispatch();
    }
    // Presses and lifts the pointer on the tap marker where it stands now.
    void TapMarker() {
        auto* marker = Find(TutorialTableScene::kTapMarker);
        auto* camera = engine::Camera::Main(fixture.root.engine.GetScene());
        // A failed assertion here leaves just this helper; the calling test goes on and would then
        // fail while waiting for its step.
        ASSERT_NE(camera, nullptr);
        const engine::Vector3 screen = camera->WorldToScreenPoint(marker->Position());
        engine::InputEvent move;
        move.type = engine::InputEventType::PointerMove;
        // The pointer event counts y from the opposite edge to the screen point, so with a height
        // of 270 a y of 200 becomes 70.
        move.position = {screen.x, static_cast<float>(kHeight) - screen.y};
        // The pointer is moved before the touch signals go out, so a handler that reads its
        // position finds it on the marker.
        engine::Input::BeginFrame({move}, kHeight);
        Factory()->TouchDown->Dispatch();
        Factory()->TouchUp->Dispatch();
    }
    bool UntilStep(int step, double seconds = 20.0) {
        // The limit is turned into frames at 60 per second: the default 20 seconds gives 1200. The
        // result is false if the step was not reached by then.
        return fixture.driver.RunUntil([&] { return Lesson()->CurrentStepIndex() == step; },
                                       static_cast<int>(seconds * 60));
    }
    int Stored() const { return tutorial->LastFinishedStep(); }
};

TEST_F(TutorialEndToEnd, TheFourStepsPlayThroughAndStoreTheProgress) {
    ASSERT_NE(Open(), nullptr);
    int stops = 0;
    engine::ConnectionSet listening;
    listening += fixture.Get<SimulationStopSignal>()->AddListener([&] { ++stops; });
    fixture.driver.RunFor(1.2);
    ASSERT_EQ(Lesson()->CurrentStepIndex(), 0);

    AimAt(1);
    ASSERT_TRUE(UntilStep(1)) << "the aim at ball 1 was not taken";
    // The stored number is that of the last finished step, so it is one behind the running step.
    EXPECT_EQ(Stored(), 0);

    // UntilStep returns as soon as the number changes, so this leaves the new step some time to
    // get going before the shot.
    fixture.driver.RunFor(0.8);
    PotBall(1, 0.2);
    ASSERT_TRUE(UntilStep(2)) << "ball 1 was not potted";
    EXPECT_EQ(stops, 1) << "one shot potted it";
    EXPECT_EQ(Stored(), 1);

    fixture.driver.RunFor(0.8);
    TapMarker();
    fixture.driver.RunFor(1.3);
    // The helper looks up the marker's position again, so the second tap follows the marker if it
    // has moved.
    TapMarker();
    ASSERT_TRUE(UntilStep(3)) << "the taps were not taken";
    EXPECT_EQ(Stored(), 2);

    fixture.driver.RunFor(0.8);
    AimAt(1);
    fixture.driver.RunFor(0.5);
    PotBall(1, 0.2);
    // There is no step after the fourth to wait for, so the end is recognised by the app state,
    // within 1800 frames.
    ASSERT_TRUE(fixture.driver.RunUntil(
        [&] { return fixture.appState->FSM().CurrentState() == core::AppStates::GAME_SELECT; },
        30 * 60))
        << "the tutorial did not end";
    // One shot for each of the two potting steps; a missed pot that had to be played again would
    // raise this.
    EXPECT_EQ(stops, 2);
    EXPECT_TRUE(tutorial->TutorialFinished());
    EXPECT_FALSE(tutorial->TutorialReady());
}

// A shot played while the step waits for an aim counts as a failure, which sends the step back to
// its first action, and that places the balls and the cue again.
TEST_F(TutorialEndToEnd, AShotBeforeTheAimRestartsTheFirstStepWithItsSetUp) {
    ASSERT_NE(Open(), nullptr);
    int stops = 0;
    engine::ConnectionSet listening;
    listening += fixture.Get<SimulationStopSignal>()->AddListener([&] { ++stops; });
    fixture.driver.RunFor(1.2);
    auto cue = fixture.Get<CueModel>();
    // Well away from the set-up's own angle of about 0.447, so the later check on Alpha proves
    // that the cue was put back.
    cue->SetAlpha(-1.2);
    cue->Force.SetValue(0.15);
    fixture.Get<MakeShootSignal>()->Dispatch();
    ASSERT_TRUE(fixture.driver.RunUntil([&] { return stops == 1; }, 60 * 60));
    // The restart follows the end of the simulation, so a few more frames pass before the
    // positions are read.
    fixture.driver.RunFor(0.3);
    EXPECT_EQ(Lesson()->CurrentStepIndex(), 0);
    EXPECT_NEAR(Ball(0).X(), -0.7415012001991272, 1e-6) << "set-up 0 again";
    EXPECT_NEAR(Ball(0).Y(), 0.1188787579536438, 1e-6);
    EXPECT_NEAR(Ball(1).X(), 1.247430443763733, 1e-6);
    EXPECT_NEAR(cue->Alpha(), 0.447202527480163, 1e-9);
    EXPECT_EQ(fixture.Get<ITableTutorialModel>()->CurrentBallToPot(), 1) << "aiming again";
    // No step has been finished, and -1 is the value for that; 0 would mean that the first step
    // was done.
    EXPECT_EQ(Stored(), -1);
}

}  // namespace
}  // namespace baize::table
