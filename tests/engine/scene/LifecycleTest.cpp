/*
 * Fixes the order in which components receive their hooks. Recorder components append "name:hook"
 * entries to a shared journal while the tests add, enable, reparent and destroy objects or drive
 * frames, and the journal is then compared entry by entry. Creation and enabling happen at once on
 * active objects, start waits for the next frame, and ordinary destruction waits for the end of a
 * frame. Many tests clear the journal after setup so that only the later hooks are compared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "Recorder.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "support/LogCapture.h"

namespace baize::engine {
namespace {

using ::testing::ElementsAre;
using testing::Journal;
using testing::MakeJournal;
using testing::Recorder;

class LifecycleTest : public ::testing::Test {
protected:
    Engine engine;
    HeadlessDriver driver{engine, 0.1};
    // The scene belongs to the engine, and both this reference and the driver need the engine
    // built before them.
    Scene& scene = engine.GetScene();
    Journal journal = MakeJournal();
};

TEST_F(LifecycleTest, CreateAndEnableAtOnceStartBeforeFirstUpdate) {
    auto& obj = scene.CreateObject("a");
    obj.AddComponent<Recorder>(journal, "a");
    EXPECT_THAT(*journal, ElementsAre("a:create", "a:enable"));
    // Two frames show that start is called once, ahead of the first update, and not again.
    driver.RunFrames(2);
    EXPECT_THAT(*journal, ElementsAre("a:create", "a:enable", "a:start", "a:update", "a:update"));
}

TEST_F(LifecycleTest, UpdatesRunInTreeOrder) {
    auto& root = scene.CreateObject("root");
    auto& child = scene.CreateObject("child", &root);
    auto& other = scene.CreateObject("other");
    // Recorders are added in the reverse of tree order on purpose, so the expected updates can
    // only come from walking the tree: an object's components in the order added, then its
    // children, then the next root.
    other.AddComponent<Recorder>(journal, "other");
    child.AddComponent<Recorder>(journal, "child");
    root.AddComponent<Recorder>(journal, "root1");
    root.AddComponent<Recorder>(journal, "root2");
    child.SetSiblingIndex(0);
    journal->clear();
    // The first frame gets the start hooks out of the way, so the second holds updates alone.
    driver.RunFrame();
    journal->clear();
    driver.RunFrame();
    EXPECT_THAT(*journal,
                ElementsAre("root1:update", "root2:update", "child:update", "other:update"));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    auto& obj = scene.CreateObject("a");
    auto& first = obj.AddComponent<Recorder>(journal, "first");
    bool added = false;
    first.onUpdate = [&](Recorder& r) {
        // Without this flag the hook would add another recorder in every frame.
        if (!added) {
            added = true;
            r.Object().AddComponent<Recorder>(journal, "late");
        }
    };
    driver.RunFrame();
    EXPECT_THAT(*journal, ElementsAre("first:create", "first:enable", "first:start", "first:update",
                                      "late:create", "late:enable"));
    journal->clear();
    driver.RunFrame();
    // The late component was created and enabled during the previous update but got no update
    // then. Its start now runs ahead of all updates, even that of the component added before it.
    EXPECT_THAT(*journal, ElementsAre("late:start", "first:update", "late:update"));
}

TEST_F(LifecycleTest, InactiveObjectDefersCreationUntilActivated) {
    auto& parent = scene.CreateObject("parent");
    parent.SetActive(false);
    auto& child = scene.CreateObject("child", &parent);
    child.AddComponent<Recorder>(journal, "c");
    EXPECT_TRUE(journal->empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    driver.RunFrame();
    EXPECT_TRUE(journal->empty());
    // Activating the parent delivers the create and enable that were held back when the component
    // was added under an inactive parent.
    parent.SetActive(true);
    EXPECT_THAT(*journal, ElementsAre("c:create", "c:enable"));
    parent.SetActive(false);
    EXPECT_THAT(*journal, ElementsAre("c:create", "c:enable", "c:disable"));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdate) {
    auto& obj = scene.CreateObject("a");
    auto& r = obj.AddComponent<Recorder>(journal, "a");
    // Disabled before any frame has run, so start is held back too; it comes in the first frame
    // after the component is enabled again.
    r.SetEnabled(false);
    driver.RunFrame();
    EXPECT_THAT(*journal, ElementsAre("a:create", "a:enable", "a:disable"));
    r.SetEnabled(true);
    driver.RunFrame();
    EXPECT_THAT(*journal, ElementsAre("a:create", "a:enable", "a:disable", "a:enable", "a:start",
                                      "a:update"));
}

TEST_F(LifecycleTest, DestroyRunsParentHooksFirstAndReparentedChildSurvives) {
    auto& parent = scene.CreateObject("parent");
    auto& keep = scene.CreateObject("keep", &parent);
    auto& lose = scene.CreateObject("lose", &parent);
    auto& shelter = scene.CreateObject("shelter");
    auto& p = parent.AddComponent<Recorder>(journal, "parent");
    keep.AddComponent<Recorder>(journal, "keep");
    lose.AddComponent<Recorder>(journal, "lose");
    Ref<SceneObject> keepRef(keep), loseRef(lose), parentRef(parent);
    // The parent's destroy hook runs before its children are torn down, so moving keep away at
    // this point takes it out of the subtree being destroyed. It gets neither a disable nor a
    // destroy entry.
    p.onDestroy = [&](Recorder&) { keep.SetParent(&shelter); };
    journal->clear();

    scene.Destroy(parent);
    EXPECT_TRUE(journal->empty()) << "deferred to the end of the frame";
    EXPECT_TRUE(parentRef);
    driver.RunFrame();

    // Every new component starts before the first update of the frame.
    EXPECT_THAT(*journal, ElementsAre("parent:start", "keep:start", "lose:start", "parent:update",
                                      "keep:update", "lose:update", "parent:disable",
                                      "parent:destroy", "lose:disable", "lose:destroy"));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(loseRef);
    ASSERT_TRUE(keepRef);
    EXPECT_EQ(keepRef->Parent(), &shelter);
}

TEST_F(LifecycleTest, DelayedDestroyUsesScaledTime) {
    auto& obj = scene.CreateObject("a");
    Ref<SceneObject> ref(obj);
    scene.Destroy(obj, 0.3f);
    // Two frames of 0.1 s make 0.2 s, short of the 0.3 s delay; the third frame reaches it.
    driver.RunFrames(2);
    EXPECT_TRUE(ref);
    driver.RunFrame();
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyImmediateOfComponentKeepsObject) {
    auto& obj = scene.CreateObject("a");
    auto& r = obj.AddComponent<Recorder>(journal, "a");
    Ref<Recorder> ref(r);
    // Runs disable and destroy within the call, with no frame needed, and removes the component
    // while its object lives on.
    scene.DestroyImmediate(r);
    EXPECT_FALSE(ref);
    EXPECT_EQ(obj.ComponentCount(), 0u);
    EXPECT_THAT(*journal, ElementsAre("a:create", "a:enable", "a:disable", "a:destroy"));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectNeverCreatedGetsNoDestroy) {
    auto& obj = scene.CreateObject("a");
    obj.SetActive(false);
    obj.AddComponent<Recorder>(journal, "a");
    scene.DestroyImmediate(obj);
    // Hooks come in pairs: a component whose create was held back by an inactive object gets no
    // destroy either.
    EXPECT_TRUE(journal->empty());
}

TEST_F(LifecycleTest, ApplicationHooksReachActiveComponents) {
    auto& on = scene.CreateObject("on");
    auto& off = scene.CreateObject("off");
    on.AddComponent<Recorder>(journal, "on");
    off.AddComponent<Recorder>(journal, "off");
    // The disable entry this causes is wiped by the clear below, so any entry from "off" after
    // that would be a fault.
    off.SetActive(false);
    journal->clear();
    engine.SetApplicationPaused(true);
    engine.SetApplicationFocused(false);
    engine.Quit();
    // A second Quit must not send the quit hook again, hence the single "on:quit".
    engine.Quit();
    EXPECT_THAT(*journal, ElementsAre("on:pause", "on:blur", "on:quit"));
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(LifecycleTest, ExceptionInHookIsLoggedAndFrameGoesOn) {
    ::baize::testing::LogCapture log;
    auto& obj = scene.CreateObject("thrower");
    auto& bad = obj.AddComponent<Recorder>(journal, "bad");
    obj.AddComponent<Recorder>(journal, "good");
    // The throw must neither stop the second component's update nor leave the frame; the log names
    // both the error text and the object.
    bad.onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    journal->clear();
    driver.RunFrame();
    EXPECT_THAT(*journal, ElementsAre("bad:start", "good:start", "bad:update", "good:update"));
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_TRUE(log.Contains("thrower"));
}

TEST_F(LifecycleTest, EngineShutdownDestroysEverythingWithHooks) {
    auto journal2 = MakeJournal();
    {
        Engine local;
        auto& obj = local.GetScene().CreateObject("a");
        // The child's recorder is added before the parent's, so b is created first. Shutdown still
        // goes by the tree, with a destroyed before b.
        local.GetScene().CreateObject("b", &obj).AddComponent<Recorder>(journal2, "b");
        obj.AddComponent<Recorder>(journal2, "a");
    }
    EXPECT_THAT(*journal2, ElementsAre("b:create", "b:enable", "a:create", "a:enable", "a:disable",
                                       "a:destroy", "b:disable", "b:destroy"));
}

}  // namespace
}  // namespace baize::engine
