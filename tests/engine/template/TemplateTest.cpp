/*
 * Registers templates and clones live objects, then checks that the copies are independent trees
 * with their own components, names and references. Wiring is the probe: it holds references into
 * its tree and out of it, and its OnCreate writes to a journal what it could see at that moment.
 * The fixture publishes that journal through a global pointer in SetUp and withdraws it in
 * TearDown, so components made by copying need no setup of their own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "support/LogCapture.h"

namespace baize::engine {
namespace {

using ::testing::ElementsAre;

// Null outside a running test, and OnCreate checks for that. The journal is declared after the
// engine and so is destroyed before it; TearDown has cleared this pointer by then.
std::vector<std::string>* g_journal = nullptr;

// Holds references to other parts of its tree and to something outside it.
struct Wiring : Cloneable<Wiring> {
    Ref<SceneObject> content;
    Ref<Wiring> peer;
    Ref<SceneObject> outside;
    int setting = 0;
    // Holds per-object state that a copy must not inherit: the prototype below sets 99 and its
    // instances read 0.
    NotCloned<int> perInstance;

    // Each reference goes through the map, even the one that points out of the tree. The map
    // leaves such targets as they are, so the component need not know which of its references are
    // internal.
    void RemapReferences(const ReferenceMap& map) override {
        map.Remap(content);
        map.Remap(peer);
        map.Remap(outside);
    }
    void OnCreate() override {
        if (g_journal) {
            g_journal->push_back("create " + Object().Name() +
                                 " content=" + (content ? content->Name() : std::string("none")));
        }
    }
};

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override { g_journal = &journal; }
    void TearDown() override { g_journal = nullptr; }

    Engine engine;
    HeadlessDriver driver{engine, 0.1};
    Scene& scene = engine.GetScene();
    std::vector<std::string> journal;
};

TEST_F(TemplateTest, InstanceIsAFreshTreeNamedAfterTheTemplateWithRemappedReferences) {
    auto& outsider = scene.CreateObject("Outsider");
    int builds = 0;
    // The builder captures locals of the test by reference, so it must not run after the test body
    // has returned.
    engine.Templates().Register("Prefabs/Windows/Dialog", [&](SceneObject& root) {
        ++builds;
        root.AddRectLayout().sizeDelta = {300, 200};
        root.SetTag("Window");
        auto& body = root.GetScene().CreateObject("Body", &root);
        body.SetLocalPosition({0, 5, 0});
        auto& hidden = root.GetScene().CreateObject("Hidden", &root);
        hidden.SetActive(false);
        auto& w = root.AddComponent<Wiring>();
        w.content = Ref<SceneObject>(body);
        w.outside = Ref<SceneObject>(outsider);
        w.setting = 7;
        *w.perInstance = 99;
        auto& bodyWiring = body.AddComponent<Wiring>();
        // The two components point at each other. A copy can join such a pair correctly only once
        // both of its halves exist, whichever is copied first.
        bodyWiring.peer = Ref<Wiring>(w);
        w.peer = Ref<Wiring>(bodyWiring);
    });
    const ObjectTemplate* tpl = engine.Templates().Find("Prefabs/Windows/Dialog");
    ASSERT_NE(tpl, nullptr);
    // The name is the last part of the path, and instances add "(Clone)" to it.
    EXPECT_EQ(tpl->Name(), "Dialog");
    EXPECT_EQ(engine.Templates().Find("Prefabs/Nothing"), nullptr);

    SceneObject& a = scene.Instantiate(*tpl);
    SceneObject& b = scene.Instantiate(*tpl);
    EXPECT_EQ(builds, 1) << "the prototype is built once";
    EXPECT_EQ(a.Name(), "Dialog(Clone)");
    EXPECT_EQ(a.Tag(), "Window");
    EXPECT_EQ(a.Layout().sizeDelta, (Vector2{300, 200}));
    ASSERT_EQ(a.ChildCount(), 2u);
    EXPECT_FALSE(a.Child(1).ActiveSelf());
    EXPECT_EQ(a.Child(0).LocalPosition(), (Vector3{0, 5, 0}));

    auto* wa = a.GetComponent<Wiring>();
    auto* wb = b.GetComponent<Wiring>();
    ASSERT_TRUE(wa && wb);
    // Both instances are checked against their own child, which would fail if either still pointed
    // into the prototype or into the other instance.
    EXPECT_EQ(wa->content.Get(), &a.Child(0));
    EXPECT_EQ(wb->content.Get(), &b.Child(0));
    EXPECT_EQ(wa->peer.Get(), a.Child(0).GetComponent<Wiring>());
    EXPECT_EQ(a.Child(0).GetComponent<Wiring>()->peer.Get(), wa);
    EXPECT_EQ(wa->outside.Get(), &outsider) << "references outside the tree stay";
    EXPECT_EQ(wa->setting, 7);
    // The prototype held 99 here, while the plain field beside it kept its 7.
    EXPECT_EQ(*wa->perInstance, 0);
    // OnCreate ran once the whole tree existed and was remapped.
    EXPECT_THAT(journal,
                ElementsAre("create Dialog(Clone) content=Body", "create Body content=none",
                            "create Dialog(Clone) content=Body", "create Body content=none"));

    // With the first instance gone, the second must still reach its own body, so the two share no
    // objects.
    scene.DestroyImmediate(a);
    EXPECT_EQ(wb->content.Get(), &b.Child(0));
}

TEST_F(TemplateTest, InstantiateUnderParentKeepsLocalValues) {
    engine.Templates().Register("Prefabs/Ball", [](SceneObject& root) {
        root.SetLocalPosition({1, 1, 0});
        root.AddComponent<Wiring>();
    });
    auto& parent = scene.CreateObject("Table");
    parent.SetLocalPosition({100, 0, 0});
    auto& ball = scene.Instantiate(*engine.Templates().Find("Prefabs/Ball"), &parent);
    EXPECT_EQ(ball.Parent(), &parent);
    EXPECT_EQ(ball.LocalPosition(), (Vector3{1, 1, 0}));
    // The local position stays (1, 1, 0) and the parent at x = 100 is added to it: 100 + 1 = 101.
    EXPECT_EQ(ball.Position(), (Vector3{101, 1, 0}));
}

TEST_F(TemplateTest, CloneOfALiveTreeCopiesComponentsAndKeepsWorldPlacement) {
    auto& parent = scene.CreateObject("parent");
    parent.SetLocalPosition({10, 0, 0});
    auto& original = scene.CreateObject("Card", &parent);
    original.SetLocalPosition({1, 2, 0});
    auto& label = scene.CreateObject("Label", &original);
    auto& w = original.AddComponent<Wiring>();
    w.content = Ref<SceneObject>(label);
    // Disabled before the copy is made, to show that the enabled state is carried over with the
    // fields.
    w.SetEnabled(false);

    SceneObject& copy = scene.Instantiate(original);
    EXPECT_EQ(copy.Name(), "Card(Clone)");
    EXPECT_EQ(copy.Parent(), nullptr);
    // No parent was passed, so the copy becomes a root and takes the world position of the
    // original, 10 + 1 = 11 in x. With a parent passed, as further down, the local position is
    // kept instead.
    EXPECT_EQ(copy.Position(), (Vector3{11, 2, 0}));
    auto* cw = copy.GetComponent<Wiring>();
    ASSERT_NE(cw, nullptr);
    EXPECT_NE(cw, &w);
    EXPECT_FALSE(cw->Enabled());
    EXPECT_EQ(cw->content.Get(), copy.FindChild("Label"));

    SceneObject& under = scene.Instantiate(original, &parent);
    EXPECT_EQ(under.LocalPosition(), (Vector3{1, 2, 0}));
}

TEST_F(TemplateTest, ACopiedCameraCanvasDrawsWithTheCopysCamera) {
    // A raw pointer captured by value, so the builder does not depend on this local variable.
    Camera* outside = &scene.CreateObject("MainCamera").AddComponent<Camera>();
    engine.Templates().Register("Prefabs/Window", [outside](SceneObject& root) {
        auto& camera = root.AddComponent<Camera>();
        auto& canvas = root.AddComponent<Canvas>();
        canvas.SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
        canvas.SetWorldCamera(&camera);
        auto& nested = root.GetScene().CreateObject("Other", &root).AddComponent<Canvas>();
        nested.SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
        nested.SetWorldCamera(outside);
    });
    SceneObject& copy = scene.Instantiate(*engine.Templates().Find("Prefabs/Window"));
    // The root canvas used a camera of its own tree and must follow it into the copy. The nested
    // canvas used one outside the tree and keeps it.
    EXPECT_EQ(copy.GetComponent<Canvas>()->WorldCamera(), copy.GetComponent<Camera>());
    EXPECT_EQ(copy.Child(0).GetComponent<Canvas>()->WorldCamera(), outside);
}

TEST_F(TemplateTest, InactiveTemplateRootStaysDormantUntilActivated) {
    engine.Templates().Register("Prefabs/Dormant", [](SceneObject& root) {
        root.SetActive(false);
        root.AddComponent<Wiring>();
    });
    auto& obj = scene.Instantiate(*engine.Templates().Find("Prefabs/Dormant"));
    EXPECT_FALSE(obj.ActiveSelf());
    // Creation hooks wait for activation: the copy exists with its component, yet nothing is
    // written until SetActive(true) below.
    EXPECT_TRUE(journal.empty());
    obj.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("create Dormant(Clone) content=none"));
}

TEST_F(TemplateTest, RegisteringAgainReplacesWithAWarning) {
    ::baize::testing::LogCapture capture;
    engine.Templates().Register("Prefabs/X", [](SceneObject& r) { r.SetTag("first"); });
    engine.Templates().Register("Prefabs/X", [](SceneObject& r) { r.SetTag("second"); });
    EXPECT_TRUE(capture.Contains("Prefabs/X"));
    // The count stays at one because the second registration takes the place of the first under
    // the same path.
    EXPECT_EQ(engine.Templates().Count(), 1u);
    EXPECT_EQ(scene.Instantiate(*engine.Templates().Find("Prefabs/X")).Tag(), "second");
}

TEST_F(TemplateTest, PrototypesRunNoHooks) {
    engine.Templates().Register("Prefabs/Quiet",
                                [](SceneObject& root) { root.AddComponent<Wiring>(); });
    const ObjectTemplate* tpl = engine.Templates().Find("Prefabs/Quiet");
    EXPECT_EQ(tpl->Root().ComponentCount(), 1u);
    // Frames are run to show that the prototype is not driven either. It also does not appear
    // among the scene's roots.
    driver.RunFrames(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(scene.RootCount(), 0u);
}

}  // namespace
}  // namespace baize::engine
