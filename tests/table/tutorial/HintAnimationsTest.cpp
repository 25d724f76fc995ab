/*
 * Plays the tutorial's hint animations in an engine whose frames are stepped by hand, and samples
 * angle, position and tint at chosen moments. In the timed tests the object is built inactive, its
 * component's fields are filled in, and activation then starts the animation with those values.
 * Run moves time on, and the tolerances allow for the frame on which a sample falls. The last test
 * turns to cleanup: destroying a hint must also end its tweens.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/ui/HierarchyTinter.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/TweenManager.h"
#include "table/tutorial/HintAnimations.h"

namespace baize::table {
namespace {

// Owns the engine, so each test has its own scene, tween manager and clock.
class HintAnimationsTest : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so the components go while the engine they
    // use still exists.
    ~HintAnimationsTest() override { engine.GetScene().DestroyAll(); }
    // Opens with a frame of zero length, which lets a newly activated object start without using
    // up time; Run(0.0) does just that. The 1e-9 keeps rounding in the summed steps from adding a
    // frame: Run(0.5) makes 50 steps of 0.01.
    void Run(double seconds) {
        engine.RunFrame(0.0);
        for (double t = 0; t < seconds - 1e-9; t += 0.01) {
            engine.RunFrame(0.01);
        }
    }
    // Set up while inactive, as a template's object is, then switched on.
    engine::SceneObject& Inactive(const char* name) {
        auto& object = engine.GetScene().CreateObject(name);
        object.SetActive(false);
        return object;
    }
    // Folds the upper half of the circle to negative angles, so that 330 reads as -30 and can be
    // compared with the configured range.
    static float Z(const engine::SceneObject& o) {
        const float z = o.LocalEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }

    engine::Engine engine;
};

TEST_F(HintAnimationsTest, TheSwipingHandSwingsBetweenItsAnglesAtItsSpeed) {
    auto& hand = Inactive("Hand");
    auto& swipe = hand.AddComponent<TutorialSwipingHand>();
    swipe.swipeAngleFrom = -30.0f;
    swipe.swipeAngleTo = 30.0f;
    // The range from -30 to 30 is 60 degrees, so at 60 degrees a second the hand is at the far end
    // after one second and back after two.
    swipe.speed = 60.0f;  // one second a swing
    hand.SetActive(true);
    Run(0.0);
    EXPECT_NEAR(Z(hand), -30.0f, 0.5f);
    Run(1.0);
    EXPECT_NEAR(Z(hand), 30.0f, 1.5f);
    Run(1.0);
    EXPECT_NEAR(Z(hand), -30.0f, 1.5f);
}

TEST_F(HintAnimationsTest, TheOscillatingHandRocksAboutItsFirstPosition) {
    auto& hand = Inactive("Hand");
    hand.AddRectLayout().anchoredPosition = {100.0f, 50.0f};
    auto& rock = hand.AddComponent<TutorialCanvasHandOscilator>();
    rock.inclination = 20.0f;
    rock.time = 0.5f;
    hand.SetActive(true);
    // The waits add up, so the samples fall at 0.5, 1.0, 1.5, 2.0 and 2.5 seconds. The hand goes
    // from 50 to 70, back through 50 to 30 and up again, 20 either side of its start; the fifth
    // sample shows that the cycle repeats.
    const struct {
        double after;
        float y;
    } moments[] = {{0.5, 70.0f}, {0.5, 50.0f}, {0.5, 30.0f}, {0.5, 50.0f}, {0.5, 70.0f}};
    Run(0.0);
    for (const auto& m : moments) {
        Run(m.after);
        EXPECT_NEAR(hand.Layout().anchoredPosition.y, m.y, 1.0f);
        EXPECT_FLOAT_EQ(hand.Layout().anchoredPosition.x, 100.0f);
    }
}

TEST_F(HintAnimationsTest, ArrowsSlideFromTheBeginningToTheEndAndGo) {
    auto& arrowTemplate = engine.Templates().Register(
        "Test/Arrow", [](engine::SceneObject& o) { o.AddRectLayout(); });
    auto& spawner = Inactive("Arrows");
    auto& begin = engine.GetScene().CreateObject("Begin", &spawner);
    begin.AddRectLayout().anchoredPosition = {0.0f, 0.0f};
    auto& end = engine.GetScene().CreateObject("End", &spawner);
    end.AddRectLayout().anchoredPosition = {200.0f, 0.0f};
    auto& arrows = spawner.AddComponent<TutorialCanvasArrowSpawner>();
    arrows.arrowTemplate = &arrowTemplate;
    arrows.animationBeginning = engine::Ref<engine::SceneObject>(begin);
    arrows.animationEnd = engine::Ref<engine::SceneObject>(end);
    arrows.animationTime = 1.0f;
    // Far longer than the test runs, so no second arrow can upset the child count.
    arrows.delayBetweenArrows = 10.0f;
    arrows.fadeTime = 0.2f;
    arrows.arrowRotation = 90.0f;
    spawner.SetActive(true);
    Run(0.0);
    // Begin and End are the first two children, which makes the spawned arrow number 2.
    ASSERT_EQ(spawner.ChildCount(), 3u);
    // A Ref can be asked later whether the object still exists; a plain reference would dangle
    // once the arrow is destroyed.
    engine::Ref<engine::SceneObject> arrow(spawner.Child(2));
    EXPECT_NEAR(Z(*arrow), 90.0f, 0.01f);
    EXPECT_FLOAT_EQ(arrow->GetComponent<common::HierarchyTinter>()->RawTint().a, 0.0f);
    Run(0.5);
    // Half the time covers half of the 200 units. One frame moves the arrow 2 units, hence the
    // tolerance of 3.
    EXPECT_NEAR(arrow->Layout().anchoredPosition.x, 100.0f, 3.0f);
    // With the 0.2 second fade over, the tint rests at 0.3, not at full opacity.
    EXPECT_NEAR(arrow->GetComponent<common::HierarchyTinter>()->RawTint().a, 0.3f, 1e-4);
    // Brings the total to 1.05 seconds, just past the animation time of 1.
    Run(0.55);
    EXPECT_FALSE(arrow.Get()) << "the arrow went at the end";
}

TEST_F(HintAnimationsTest, ADestroyedHintLeavesNoTweens) {
    auto& hand = engine.GetScene().CreateObject("Hand");
    hand.AddComponent<TutorialCanvasHandDragger>().animationEndPosition = {50.0f, 0.0f};
    hand.AddComponent<TutorialSwipingHand>();
    hand.AddComponent<TutorialCanvasHandOscilator>();
    Run(0.3);
    // Proves that something was running; without this the zeros below would also hold for hints
    // that never started.
    ASSERT_GT(engine.Tweens().ActiveSequences(), 0);
    engine.GetScene().Destroy(hand);
    Run(0.05);
    EXPECT_EQ(engine.Tweens().ActiveSequences(), 0);
    EXPECT_EQ(engine.Tweens().ActiveTweens(), 0);
}

}  // namespace
}  // namespace baize::table
