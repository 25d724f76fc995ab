/*
 * Opens the whole tutorial table and checks the state it starts in: which step runs, which hints
 * are visible and what the first step looks like when drawn. Each test opens the scene, lets the
 * driver run for a while and then compares components, injected models or pixels with what is
 * expected. Stored progress has to be written before the scene is opened, because it decides the
 * starting step.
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
#include "engine/render/DrawList.h"
#include "engine/render/InputEvent.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlRuntime.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextMetrics.h"
#include "engine/text/TextRasterizer.h"
#include "engine/ui/Input.h"
#include "engine/ui/SceneDrawer.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Screen.h"
#include "kestrum_geometry.h"
#include "shell/localization/FontFallbackService.h"
#include "shell/localization/VocabularyService.h"
#include "support/GoldenImage.h"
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

// No progress is written to the preferences here, which is what makes the player a first-time one.
TEST_F(TutorialSceneTest, AFirstTimePlayerStartsTheFirstStepWithTheWelcome) {
    ASSERT_NE(Open(), nullptr);
    fixture.driver.RunFor(1.2);
    auto* lesson = Find(TutorialTableScene::kTutorial)->GetComponent<TutorialEngine>();
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(lesson->CurrentStepIndex(), 0);
    // The engine and the injected model each hold the step number, and the two must agree.
    EXPECT_EQ(fixture.Get<ITableTutorialModel>()->TutorialStep(), 0);
    EXPECT_EQ(fixture.Get<ITableTutorialModel>()->CurrentBallToPot(), 1) << "aiming at ball 1";
    EXPECT_TRUE(Find(TutorialTableScene::kWelcome)->ActiveSelf());
    EXPECT_TRUE(Find("Hint0")->ActiveSelf());
    EXPECT_FALSE(Find("Hint1")->ActiveSelf());
    EXPECT_FALSE(fixture.Get<StrengthMetterModel>()->IsVisible.Value());
    EXPECT_TRUE(tutorial->TutorialReady());
    EXPECT_EQ(fixture.appState->CurrentGame(), core::GameTypes::Snooker);

    // Leaving for the game choice marks the tutorial finished.
    fixture.appState->FSM().ChangeState(core::AppTransitions::GO_BACK);
    // No step was completed before leaving, so the state change alone is enough to set the flag.
    EXPECT_TRUE(tutorial->TutorialFinished());
}

TEST_F(TutorialSceneTest, AReturningPlayerResumesAfterTheStoredStepWithoutTheWelcome) {
    const struct {
        bool finished;
        int last;
        int step;
        bool welcome;
    } cases[] = {{false, 1, 2, false}, {true, 2, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // Both keys are written for each case, so nothing left over from the previous round
        // decides the starting step.
        prefs->SetInt(std::string(core::AppTutorialModel::LastTutorialStepKey), c.last);
        prefs->SetInt(std::string(core::AppTutorialModel::TutorialFinishedKey), c.finished ? 1 : 0);
        ASSERT_NE(Open(), nullptr);
        fixture.driver.RunFor(0.5);
        auto* lesson = Find(TutorialTableScene::kTutorial)->GetComponent<TutorialEngine>();
        ASSERT_NE(lesson, nullptr);
        EXPECT_EQ(lesson->CurrentStepIndex(), c.step);
        EXPECT_EQ(Find(TutorialTableScene::kWelcome)->ActiveSelf(), c.welcome);
        // The old table is removed before the next case opens another one in the same engine;
        // otherwise two tutorials would live in one scene.
        fixture.root.engine.GetScene().DestroyImmediate(fixture.view->Object());
        fixture.driver.RunFrames(2);
        // Takes the app out of the tutorial state, so that the next Open can enter it again.
        fixture.appState->FSM().ChangeState(core::AppTransitions::GO_BACK);
    }
}

TEST_F(TutorialSceneTest, TheFirstStepMatchesItsGoldenImage) {
    ASSERT_NE(Open(), nullptr);
    fixture.driver.RunFor(1.5);
    engine::DrawList list;
    engine::SceneDrawer drawer;
    drawer.Draw(fixture.root.engine.GetScene(), list, kWidth, kHeight);
    // Draws with the fixture's own rasterizer, which is built on the same metrics that the scene's
    // texts were laid out with.
    engine::OffscreenRenderer renderer(kWidth, kHeight, &text, "");
    renderer.Render(list);
    const auto golden =
        testing::CompareWithGolden(renderer, "tests/table/tutorial/golden/first_step.png");
    if (golden.updated) {
        // A newly written image has been compared with nothing, so the test reports a skip and not
        // a pass.
        GTEST_SKIP() << "golden image written";
    }
    // An error ends the test here, since the pixel count means nothing without a completed
    // comparison.
    ASSERT_TRUE(golden.error.empty()) << golden.error;
    // The picture has 480 * 270 = 129600 pixels, so 40 allows about 0.03 percent of them to
    // differ.
    EXPECT_LE(golden.badPixels, 40) << "pixels off the golden image";
}

}  // namespace
}  // namespace baize::table
