/*
 * Drives the window stack through pushes and closes and checks which windows are hidden,
 * activated, reordered or destroyed, and what the table camera is told. The fake windows and
 * animations write into one journal, so the order of calls can be compared across windows. Some
 * effects come late: the camera goes off and a covered window is hidden about half a second after
 * a full-screen push, and an animated window is finished only when its closing tween completes.
 * Tests therefore wait between steps, and often clear the recorded lists just before the step they
 * check.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeWindows.h"
#include "engine/world/Camera.h"
#include "shell/ShellFixture.h"
#include "shell/windows/WindowContentVO.h"

namespace baize::shell {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WindowStackTest : public ShellFixture {
protected:
    // A window object with a camera and a recording controller (kept unless destroyable).
    engine::SceneObject& MakeWindow(const std::string& name) {
        auto& object = engine.GetScene().CreateObject(name);
        auto& controller = object.AddComponent<FakeWindow>();
        controller.journal = &journal;
        controller.camera = object.AddComponent<engine::Camera>();
        return object;
    }
    WindowEntry Entry(engine::SceneObject& object, bool fullScreen, bool destroyable = true,
                      Window type = Window::OTHER) {
        return std::make_shared<WindowContentVO>(object, fullScreen, type, destroyable);
    }
    WindowEntry Open(const std::string& name, bool fullScreen, bool destroyable = true,
                     Window type = Window::OTHER) {
        auto entry = Entry(MakeWindow(name), fullScreen, destroyable, type);
        Show(entry);
        return entry;
    }
    // Animates whatever happens after this call: added before Show it covers the opening too,
    // added to an open window only the closing.
    FakeAnimation& Animate(engine::SceneObject& object, float seconds) {
        auto& animation = object.AddComponent<FakeAnimation>();
        animation.seconds = seconds;
        animation.journal = &journal;
        return animation;
    }
    // Needs an entry whose object still exists and carries a camera, as those from MakeWindow do.
    static float Depth(const WindowEntry& entry) {
        return entry->SceneObject()->GetComponent<engine::Camera>()->Depth();
    }

    // MakeWindow and Animate hand out its address, so the calls of different windows land in one
    // ordered list.
    WindowJournal journal;
};

TEST_F(WindowStackTest, AWindowShownAgainMovesToTheTopAndIsHeldOnce) {
    auto a = Open("A", false);
    auto b = Open("B", false);
    // A new entry around the same object: the stack recognises the object, not the entry, and
    // replaces a with again.
    auto again = Entry(*a->SceneObject(), false);
    Show(again);
    ASSERT_EQ(Stack().Count(), 2);
    EXPECT_EQ(Stack().Windows()[0], b);
    EXPECT_EQ(Stack().Windows()[1], again);
    EXPECT_EQ(Depth(again), 20.0f);
    // The same entry shown twice is held once too.
    Show(again);
    EXPECT_EQ(Stack().Count(), 2);
}

TEST_F(WindowStackTest, CamerasDrawByStackPositionAndTheNewTopIsReorderedAfterAClose) {
    auto a = Open("A", false);
    auto b = Open("B", false);
    auto c = Open("C", false);
    // Depth rises by 5 per place from 15 at the bottom, so place n, counted from 1, gives 10 + 5n:
    // the third window gets 25.
    EXPECT_EQ(Depth(a), 15.0f);
    EXPECT_EQ(Depth(b), 20.0f);
    EXPECT_EQ(Depth(c), 25.0f);
    journal.calls.clear();
    CloseTop();
    EXPECT_EQ(Depth(b), 20.0f);
    // Only the new top is touched, and it gets its order before it is activated; A hears nothing.
    EXPECT_THAT(journal.calls, ElementsAre("B order 2", "B activate"));
    EXPECT_EQ(Stack().CurrentActiveWindow(), Window::OTHER);
    EXPECT_EQ(Stack().GetCurrentWindow(), b->SceneObject()->GetComponent<FakeWindow>());
}

TEST_F(WindowStackTest, TheWindowBelowAFullScreenOneIsHiddenLaterAndActivatedAgainOnClose) {
    auto a = Open("A", false);
    auto full = Open("Full", true);
    Wait(0.4);
    EXPECT_TRUE(a->SceneObject()->ActiveSelf());
    // A false means the camera is on. This one was sent when A opened; the true for the
    // full-screen window follows only after the delay.
    EXPECT_THAT(cameraValues, ElementsAre(false));
    // Now 0.55 s after the push, just past the delay that 0.4 s had not reached.
    Wait(0.15);
    EXPECT_FALSE(a->SceneObject()->ActiveSelf());
    EXPECT_FALSE(journal.Has("A deactivate")) << "a plain hide, not the window's Deactivate";
    EXPECT_THAT(cameraValues, ElementsAre(false, true));

    journal.calls.clear();
    CloseTop();
    EXPECT_TRUE(a->SceneObject()->ActiveSelf());
    EXPECT_THAT(journal.calls, ElementsAre("A order 1", "A activate"));
    EXPECT_THAT(cameraValues, ElementsAre(false, true, false));
}

TEST_F(WindowStackTest, TheTableCameraFollowsTheFullScreenWindows) {
    struct Case {
        const char* name;
        bool belowIsFullScreen;
        bool topIsFullScreen;
        double closeAfter;  // < 0: not closed
        std::vector<bool> expected;
    };
    const Case cases[] = {
        // Closed before the camera went off: the pending call is cancelled.
        {"full-screen closed within 0.5 s", false, true, 0.2, {false, false}},
        {"full-screen kept open", false, true, -1.0, {false, true}},
        // A dialog with no full-screen window under it leaves the scene visible at once.
        {"dialog alone", false, false, -1.0, {false, false}},
        {"dialog over a full-screen window", true, false, -1.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cameraValues.clear();
        // The cases share one stack, so the windows of the previous case are closed and given a
        // second to run out before recording starts afresh.
        CloseAll();
        Wait(1.0);
        cameraValues.clear();
        auto below = Open("Below", c.belowIsFullScreen);
        if (c.belowIsFullScreen) {
            // Long enough for the lower window's own camera-off call to be recorded before the top
            // one opens.
            Wait(0.6);
        }
        auto top = Open("Top", c.topIsFullScreen);
        if (c.closeAfter >= 0.0) {
            Wait(c.closeAfter);
            CloseTop();
        }
        // Outlasts the delay, so a missing true in the first case shows that the call was
        // cancelled and not merely late.
        Wait(1.0);
        if (c.belowIsFullScreen) {
            ASSERT_FALSE(cameraValues.empty());
            cameraValues.erase(cameraValues.begin());  // the push below switched it off
        }
        EXPECT_EQ(cameraValues, c.expected);
        // A full-screen top may have hidden the lower window, so its state counts only under a
        // dialog.
        EXPECT_TRUE(below->SceneObject()->ActiveSelf() || c.topIsFullScreen);
    }
}

TEST_F(WindowStackTest, TheDelayedHideSparesAWindowThatIsOnTopAgain) {
    // The full-screen window closed before the delay ended: the one below stays visible.
    auto a = Open("A", false);
    Open("Full", true);
    Wait(0.2);
    CloseTop();
    // 0.8 s after the push, well past the moment when the hide would have come.
    Wait(0.6);
    EXPECT_TRUE(a->SceneObject()->ActiveSelf());

    // The top window's own object shown again as a full-screen entry: it is the one remembered,
    // and it is the top entry when the delay ends.
    auto shop = Open("Shop", true, false);
    Show(Entry(*shop->SceneObject(), true, false));
    Wait(0.6);
    EXPECT_TRUE(shop->SceneObject()->ActiveSelf());
    // A and the newer entry for Shop; the earlier entry for that object was replaced.
    EXPECT_EQ(Stack().Count(), 2);
}

TEST_F(WindowStackTest, AWindowWithoutClosingAnimationIsFinishedAtOnce) {
    auto dialog = Open("Dialog", false, true);
    auto kept = Open("Kept", false, false);
    engine::Ref<engine::SceneObject> dialogObject = *dialog->SceneObject();
    CloseTop();
    // A window that is not destroyable is only switched off, and without an animation that happens
    // inside CloseTop.
    EXPECT_FALSE(kept->SceneObject()->ActiveSelf());
    EXPECT_FALSE(AnimationPlays());
    CloseTop();
    driver.RunFrame();
    EXPECT_FALSE(dialogObject) << "destroyed at the end of the frame";
    EXPECT_NE(kept->SceneObject(), nullptr);
    // Two windows were closed but only the second close emptied the stack, so the signal came
    // once.
    EXPECT_EQ(allClosed, 1);
}

TEST_F(WindowStackTest, CloseAllDropsWhatIsBelowTheTopmostFullScreenWindowAndClosesTheRest) {
    auto a = Open("A", false, true, Window::MODAL);
    auto b = Open("B", true, false);
    auto c = Open("C", false, true, Window::MODAL);
    // Added after the windows opened, so the journal will show closing animations only.
    Animate(*a->SceneObject(), 0.3f);
    Animate(*b->SceneObject(), 0.3f);
    Animate(*c->SceneObject(), 0.3f);
    engine::Ref<engine::SceneObject> aObject = *a->SceneObject();
    engine::Ref<engine::SceneObject> cObject = *c->SceneObject();
    journal.calls.clear();
    cameraValues.clear();

    CloseAll();
    // B is the topmost full-screen window. A lies below it and is dropped without playing its
    // animation; B and C are closed in the normal way, from the bottom up.
    EXPECT_THAT(journal.calls, ElementsAre("A deactivate", "B animation out", "C animation out"));
    EXPECT_EQ(Stack().Count(), 0);
    // One signal for each window that is closed, B and C; the dropped A adds none.
    EXPECT_EQ(allClosed, 2);
    EXPECT_THAT(cameraValues, ElementsAre(false, false));
    driver.RunFrame();
    EXPECT_FALSE(aObject) << "a dropped dialog would be left with no entry to close it";
    EXPECT_TRUE(cObject) << "still fading out";
    Wait(0.4);
    EXPECT_FALSE(cObject);
    EXPECT_FALSE(b->SceneObject()->ActiveSelf());
}

TEST_F(WindowStackTest, DroppedWindowsThatAreKeptAreOnlyDeactivatedAndLeaveNothingPending) {
    auto kept = Open("Kept", true, false);
    // Deactivate will leave the object active, so if it ends up inactive the delayed hide must
    // have done it.
    kept->SceneObject()->GetComponent<FakeWindow>()->keepOnDeactivate = true;
    Wait(0.1);
    auto full = Open("Full", true);  // within 0.5 s: Kept's camera-off call is still pending
    cameraValues.clear();
    CloseAll();
    // Kept's camera-off call was due 0.5 s after its push and Full's hide soon after; one second
    // passes both.
    Wait(1.0);
    EXPECT_THAT(cameraValues, ElementsAre(false)) << "no window left, so the camera stays on";
    EXPECT_TRUE(journal.Has("Kept deactivate"));
    ASSERT_NE(kept->SceneObject(), nullptr);
    EXPECT_TRUE(kept->SceneObject()->ActiveSelf()) << "its hide went with the window above";
    EXPECT_FALSE(kept->SceneObject()->IsBeingDestroyed());
}

TEST_F(WindowStackTest, TheAnimationFlagFollowsTheOpeningAndClosingTweens) {
    auto& object = MakeWindow("Animated");
    Animate(object, 0.3f);
    auto entry = Entry(object, false);
    Show(entry);
    EXPECT_FALSE(AnimationPlays()) << "tweens start on the next frame";
    driver.RunFrame();
    EXPECT_TRUE(AnimationPlays());
    Wait(0.3);
    EXPECT_FALSE(AnimationPlays());

    CloseTop();
    driver.RunFrame();
    EXPECT_TRUE(AnimationPlays());
    EXPECT_TRUE(object.ActiveSelf()) << "finished only when the tween completes";
    Wait(0.3);
    EXPECT_FALSE(AnimationPlays());
    // The tween has completed, but the object goes only at the end of a frame; after that the
    // entry returns null for it.
    driver.RunFrame();
    EXPECT_EQ(entry->SceneObject(), nullptr);
}

TEST_F(WindowStackTest, AKilledClosingTweenClearsTheFlagButDoesNotFinishTheWindow) {
    auto& object = MakeWindow("Animated");
    auto& animation = Animate(object, 0.3f);
    Show(Entry(object, false, false));
    // Lets the opening tween end, so the flag seen below belongs to the closing one.
    Wait(0.4);
    CloseTop();
    driver.RunFrame();
    ASSERT_TRUE(AnimationPlays());
    // Killed without being completed: the flag is cleared on a kill, while the step that would
    // switch the window off waits for a completion that does not come.
    engine.Tweens().KillByOwner(animation, false);
    EXPECT_FALSE(AnimationPlays());
    Wait(0.5);
    EXPECT_TRUE(object.ActiveSelf());
}

TEST_F(WindowStackTest, EmptyStacksAndDestroyedWindowsAreHandled) {
    // Closing on an empty stack sends no camera value and no all-closed signal.
    CloseTop();
    CloseAll();
    EXPECT_THAT(cameraValues, IsEmpty());
    EXPECT_EQ(allClosed, 0);
    EXPECT_EQ(Stack().GetCurrentWindow(), nullptr);
    EXPECT_EQ(Stack().TopWindowGetComponent<FakeWindow>(), nullptr);
    EXPECT_EQ(Stack().CurrentActiveWindow(), Window::NONE);
    EXPECT_EQ(Stack().IndexOfLastFullScreenWindow(), -1);

    // A window destroyed while on the stack: skipped, but the bookkeeping and signals run.
    auto a = Open("A", false);
    auto gone = Open("Gone", true);
    // The stack is not told, so the entry stays in its place without an object.
    engine.GetScene().DestroyImmediate(*gone->SceneObject());
    Show(Entry(MakeWindow("B"), false));
    // A is at 0, the destroyed window at 1 and B at 2: an entry still counts as full-screen after
    // its object has gone.
    EXPECT_EQ(Stack().IndexOfLastFullScreenWindow(), 1);
    CloseTop();
    CloseTop();  // the destroyed one: A is activated again
    EXPECT_TRUE(a->SceneObject()->ActiveSelf());
    CloseTop();
    EXPECT_EQ(allClosed, 1);
    EXPECT_EQ(cameraValues.back(), false);
}

}  // namespace
}  // namespace baize::shell
