/*
 * Exercises template spawning against a real engine and injection context: placeholders are
 * replaced by template instances, selectors adjust a placeholder before that, initializers adjust
 * the instance afterwards, and binders publish components to a context. Probes, selectors and
 * initializers append to one global journal, so a test can compare the order of injection,
 * selection and initialization with an expected list. The fixture builds a root context before
 * each test body and destroys the scene before that context. Time advances when the driver runs
 * frames, which brings out delayed removal and the injection that happens at component start.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/spawn/DynamicBinder.h"
#include "common/spawn/Initializers.h"
#include "common/spawn/SceneObjectHelper.h"
#include "common/spawn/Selectors.h"
#include "common/spawn/TemplatePreviewer.h"
#include "common/spawn/TemplateSpawner.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "inject/Context.h"
#include "support/LogCapture.h"

namespace baize::common {
namespace {

using engine::Cloneable;
using engine::SceneObject;
using ::testing::ElementsAre;

// Global because the components that write to it are cloned out of templates, where a test has no
// handle to pass in a per-test log. SetUp clears it, otherwise entries from the previous test
// would break the exact ElementsAre comparisons.
std::vector<std::string> journal;

struct Dependency {
    std::string name = "dependency";
};

// A component carrying a context, as the application's context views do.
class ViewComponent : public engine::Component, public inject::ContextView {
public:
    // The copy is a fresh view with no context attached, so a cloned view does not point at the
    // context of the one it came from.
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<ViewComponent>();
    }
};

class TestContext final : public inject::Context {
public:
    // The aliasing shared_ptr is built from an empty owner, so it points at this object but has no
    // control block and never deletes it. A normal shared_ptr here would delete a context that a
    // unique_ptr or the stack also destroys.
    TestContext(inject::ContextView* view, std::shared_ptr<Dependency> dependency,
                inject::Scope scope = inject::Scope::CrossContext)
        : Context(view), dependency_(std::move(dependency)), scope_(scope) {
        // The view holds its context without owning it; the test owns both.
        view->SetContext(std::shared_ptr<inject::Context>(std::shared_ptr<void>(), this));
        // Comes last: MapBindings reads dependency_ and scope_, which the initializer list has set
        // by now, and the view already knows its context.
        Start();
    }

protected:
    // The scope decides who sees the dependency. The fixture's root uses CrossContext, while the
    // lobby contexts in the tests below pass Local to keep theirs to themselves.
    void MapBindings() override { GetInjector().BindValue<Dependency>(dependency_, scope_); }

private:
    std::shared_ptr<Dependency> dependency_;
    inject::Scope scope_;
};

// Counts its injections and keeps what it was given. Since each context binds its own Dependency
// object, comparing the dependency pointer tells which context did the injecting; the name string
// is equal in all of them and would not.
struct Probe : Cloneable<Probe, InjectedBehaviour> {
    std::string label;
    int injections = 0;
    std::shared_ptr<Dependency> dependency;
    void Inject(inject::Injector& injector) override {
        ++injections;
        dependency = injector.Get<Dependency>();
        journal.push_back("inject " + label);
    }
};

// Adds the marker interface that asks for injection during the spawn walk itself, ahead of the
// component's start. Its two bases both come into play: Probe does the recording, IForceInject
// does the selecting.
struct ForcedProbe : Cloneable<ForcedProbe, Probe>, IForceInject {};

struct JournalSelector : Cloneable<JournalSelector, InjectedBehaviour>, IBeforSpawner {
    std::string label;
    bool clear = false;
    void Apply() override {
        journal.push_back("select " + label);
        if (clear) {
            // Reaches the spawner as a sibling component and dereferences it without a check, so a
            // selector with clear set has to sit on the same object as a TemplateSpawner.
            GetComponent<TemplateSpawner>()->SetTemplateToInstantiate(nullptr);
        }
    }
};

struct JournalInitializer : Cloneable<JournalInitializer, InjectedBehaviour>, IInitializer {
    int order = 0;
    int InitializeOrder() const override { return order; }
    void Initialize(SceneObject& spawned) override {
        // Logs the name of the spawned object rather than of its own holder, so an entry such as
        // "init 5 CardSlot" also proves that the instance was renamed before initializers ran.
        journal.push_back("init " + std::to_string(order) + " " + spawned.Name());
    }
};

// Plain payload for two mechanisms: DynamicBinder publishes it because it is IBindable, and
// RecreateBehavioursInitializer carries it from a placeholder to the instance. The value
// identifies which copy a test is looking at.
struct Tagged : Cloneable<Tagged>, IBindable {
    int value = 0;
};

// Members are declared in dependency order: driver holds a reference to engine, and SetUp hands
// dependency to the context. Destruction runs in reverse, so the engine outlives the driver and
// the context.
class SpawnTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        rootObject = &engine.GetScene().CreateObject("RootView");
        rootView = &rootObject->AddComponent<ViewComponent>();
        // The view must exist first, because the TestContext constructor writes itself into it.
        context = std::make_unique<TestContext>(rootView, dependency);
    }
    void TearDown() override {
        // Scene objects go while the context is still alive, since rootView refers to it without
        // owning it. The reset that follows is harmless when a test has already dropped the
        // context itself.
        engine.GetScene().DestroyAll();
        context.reset();
    }
    inject::Injector& Injector() { return context->GetInjector(); }

    // A placeholder child of parent that spawns objectTemplate.
    TemplateSpawner& Placeholder(SceneObject& parent, const std::string& name,
                                 const engine::ObjectTemplate* objectTemplate) {
        // The holder is appended as the last child of parent, so the order of Placeholder calls
        // fixes the sibling order that the tests later index with Child().
        auto& holder = parent.GetScene().CreateObject(name, &parent);
        auto& spawner = holder.AddComponent<TemplateSpawner>();
        spawner.SetTemplateToInstantiate(objectTemplate);
        return spawner;
    }

    engine::Engine engine;
    // Each frame is 0.25 s, so the one-second life of a used placeholder ends on the fourth frame.
    engine::HeadlessDriver driver{engine, 0.25};
    std::shared_ptr<Dependency> dependency = std::make_shared<Dependency>();
    SceneObject* rootObject = nullptr;
    ViewComponent* rootView = nullptr;
    std::unique_ptr<TestContext> context;
};

// Children of the screen are First, Second and HiddenForced. The selectors of First and Second
// both run before either spawns; then First spawns Middle and the walk descends into it, selecting
// "middle" and injecting its leaf, before Second spawns its own leaf. That gives the two leaf
// entries at the end of the journal.
TEST_F(SpawnTest, WalkRunsSelectorsBeforeSpawnersAndRecursesDepthFirst) {
    auto& templates = engine.Templates();
    const auto& leaf = templates.Register("Prefabs/Leaf", [](SceneObject& root) {
        root.AddComponent<ForcedProbe>().label = "leaf-forced";
    });
    // Keeps the address of leaf inside the slot's spawner, so leaf is registered first and its
    // reference has to stay valid while further templates are registered.
    const auto& middle = templates.Register("Prefabs/Middle", [&](SceneObject& root) {
        auto& holder = root.GetScene().CreateObject("MiddleSlot", &root);
        holder.AddComponent<JournalSelector>().label = "middle";
        holder.AddComponent<TemplateSpawner>().SetTemplateToInstantiate(&leaf);
    });
    auto& screen = engine.GetScene().CreateObject("Screen");
    auto& first = Placeholder(screen, "First", &middle);
    first.Object().AddComponent<JournalSelector>().label = "first";
    auto& second = Placeholder(screen, "Second", &leaf);
    second.Object().AddComponent<JournalSelector>().label = "second";
    second.Object().SetActive(false);  // inactive placeholders are still selected and spawned
    auto& hiddenForced = engine.GetScene().CreateObject("HiddenForced", &screen);
    hiddenForced.AddComponent<ForcedProbe>().label = "hidden-forced";
    // Unlike placeholders, an inactive object is passed over for forced injection, which is why
    // "hidden-forced" is absent from the expected journal.
    hiddenForced.SetActive(false);
    screen.AddComponent<ForcedProbe>().label = "screen-forced";

    SceneObjectHelper::InjectAndSpawnSubTemplates(screen, Injector());

    EXPECT_THAT(journal, ElementsAre("inject screen-forced", "select first", "select second",
                                     "select middle", "inject leaf-forced", "inject leaf-forced"));

    // Spawned objects take the placeholders' names and places; the placeholders go 1 s later.
    ASSERT_EQ(screen.ChildCount(), 5u);
    EXPECT_EQ(screen.Child(0).Name(), "First");
    EXPECT_EQ(&screen.Child(1), &first.Object());
    EXPECT_EQ(screen.Child(2).Name(), "Second");
    SceneObject& spawnedMiddle = screen.Child(0);
    ASSERT_NE(spawnedMiddle.FindChild("MiddleSlot"), nullptr);
    // Two children of the spawned Middle are called MiddleSlot at this moment, the leaf instance
    // and its placeholder. The instance sits in front, so FindChild returns it, and the probe
    // confirms which one was found.
    EXPECT_NE(spawnedMiddle.FindChild("MiddleSlot")->GetComponent<ForcedProbe>(), nullptr);

    // A Ref turns false once its object is destroyed, so it can be tested after the placeholder is
    // gone, where first itself would be a dangling reference.
    engine::Ref<SceneObject> placeholder(first.Object());
    driver.RunFrames(3);  // 0.75 s
    EXPECT_TRUE(placeholder);
    driver.RunFrame();
    EXPECT_FALSE(placeholder);
    // Five children minus two expired placeholders leaves First, Second and HiddenForced, so
    // Child(1) below is now the leaf spawned for Second.
    EXPECT_EQ(screen.ChildCount(), 3u);

    // Components the walk injected are injected again by the framework when they start.
    auto* leafProbe = screen.Child(1).GetComponent<ForcedProbe>();
    ASSERT_NE(leafProbe, nullptr);
    EXPECT_EQ(leafProbe->injections, 2);
    EXPECT_EQ(leafProbe->dependency, dependency);
}

// A null template is a valid outcome of selection: no instance is made and nothing is injected,
// yet the placeholder still disappears after its second, which is four frames here, leaving the
// screen empty.
TEST_F(SpawnTest, SelectorThatClearsTheTemplateSpawnsNothing) {
    const auto& leaf = engine.Templates().Register(
        "Prefabs/Leaf", [](SceneObject& root) { root.AddComponent<ForcedProbe>().label = "leaf"; });
    auto& screen = engine.GetScene().CreateObject("Screen");
    auto& spawner = Placeholder(screen, "Slot", &leaf);
    auto& selector = spawner.Object().AddComponent<JournalSelector>();
    selector.label = "clear";
    selector.clear = true;
    SceneObjectHelper::InjectAndSpawnSubTemplates(screen, Injector());
    EXPECT_THAT(journal, ElementsAre("select clear"));
    EXPECT_EQ(spawner.CreatedInstance(), nullptr);
    driver.RunFrames(4);
    EXPECT_EQ(screen.ChildCount(), 0u);
}

// The template's own 10x10 size must lose to the slot's 200x50, and position, scale and anchored
// position come from the slot too. The instance takes sibling index 1 and pushes the slot from 1
// to 2, so "Before" keeps its place.
TEST_F(SpawnTest, SpawnPlacesTheInstanceAndRunsInitializersInOrder) {
    const auto& card = engine.Templates().Register("Prefabs/Card", [](SceneObject& root) {
        root.AddRectLayout().sizeDelta = {10, 10};
    });
    auto& screen = engine.GetScene().CreateObject("Screen");
    engine.GetScene().CreateObject("Before", &screen);
    auto& spawner = Placeholder(screen, "CardSlot", &card);
    SceneObject& slot = spawner.Object();
    slot.SetLocalPosition({3, 4, 0});
    slot.SetLocalScale({2, 2, 2});
    auto& slotRect = slot.AddRectLayout();
    slotRect.sizeDelta = {200, 50};
    slotRect.anchoredPosition = {7, 8};
    slot.AddComponent<JournalInitializer>().order = 5;
    // Added after the initializer with order 5 but expected to run before it: the order value
    // counts, not the order of adding.
    slot.AddComponent<JournalInitializer>().order = -1;
    std::string spawnedName;
    auto connection = spawner.Spawned->Subscribe([&](SceneObject& o) { spawnedName = o.Name(); });

    spawner.Spawn();
    SceneObject* instance = spawner.CreatedInstance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->Name(), "CardSlot");
    EXPECT_EQ(instance->Parent(), &screen);
    EXPECT_EQ(instance->SiblingIndex(), 1);
    EXPECT_EQ(slot.SiblingIndex(), 2);
    EXPECT_EQ(instance->LocalPosition(), (engine::Vector3{3, 4, 0}));
    EXPECT_EQ(instance->LocalScale(), (engine::Vector3{2, 2, 2}));
    EXPECT_EQ(instance->Layout().sizeDelta, (engine::Vector2{200, 50}));
    EXPECT_EQ(instance->Layout().anchoredPosition, (engine::Vector2{7, 8}));
    EXPECT_THAT(journal, ElementsAre("init -1 CardSlot", "init 5 CardSlot"));
    EXPECT_EQ(spawnedName, "CardSlot");

    // The slot is still alive because no frame has run, so Spawn can be called again. The count
    // stays at Before, the instance and the slot.
    spawner.Spawn();  // a second spawn within the second produces nothing more
    EXPECT_EQ(screen.ChildCount(), 3u);
}

// Covers state that would be lost with the placeholder. The Tagged component leaves the slot and
// turns up on the instance with its 42, and a reference elsewhere in the scene that named the slot
// ends up naming the instance.
TEST_F(SpawnTest, InitializersMoveComponentsAndRepointContent) {
    const auto& panel = engine.Templates().Register("Prefabs/Panel", [](SceneObject&) {});
    auto& screen = engine.GetScene().CreateObject("Screen");
    auto& holder = engine.GetScene().CreateObject("ContentHolder", &screen);
    auto& content = holder.AddComponent<GetContent>();
    auto& spawner = Placeholder(screen, "PanelSlot", &panel);
    SceneObject& slot = spawner.Object();
    content.Content = engine::Ref<SceneObject>(slot);
    auto& tagged = slot.AddComponent<Tagged>();
    tagged.value = 42;
    auto& recreate = slot.AddComponent<RecreateBehavioursInitializer>();
    // Lists which components to carry over. After Spawn the test looks Tagged up on the instance
    // instead of using this reference, as the slot no longer has the component.
    recreate.behaviours.emplace_back(tagged);
    auto& repoint = slot.AddComponent<ChangeReferenceAfterCreateTemplate>();
    repoint.Content = engine::Ref<GetContent>(content);

    spawner.Spawn();
    SceneObject* instance = spawner.CreatedInstance();
    ASSERT_NE(instance, nullptr);
    ASSERT_NE(instance->GetComponent<Tagged>(), nullptr);
    EXPECT_EQ(instance->GetComponent<Tagged>()->value, 42);
    EXPECT_EQ(slot.GetComponent<Tagged>(), nullptr);
    EXPECT_EQ(content.Content.Get(), instance);
}

TEST_F(SpawnTest, DynamicBinderBindsIntoNearestContextOrTheRoot) {
    auto& lobbyObject = engine.GetScene().CreateObject("Lobby");
    auto& lobbyView = lobbyObject.AddComponent<ViewComponent>();
    // A second context nested under the fixture's root. Local scope keeps its Dependency out of
    // the root's bindings.
    TestContext lobby(&lobbyView, std::make_shared<Dependency>(), inject::Scope::Local);

    auto& inLobby = engine.GetScene().CreateObject("LobbyService", &lobbyObject);
    inLobby.AddComponent<Tagged>().value = 1;
    auto& lobbyBinder = inLobby.AddComponent<DynamicBinder>();
    // Also publishes the holder object itself, as a SceneObject binding under the object's name,
    // which is the "LobbyService" key looked up below.
    lobbyBinder.SerializeParentObject = true;

    auto& global = engine.GetScene().CreateObject("GlobalService");
    global.AddComponent<Tagged>().value = 2;
    // This object has no context view above it, so its binding lands in the root. The lobby still
    // answers 1 rather than 2 because its own binding shadows the root's.
    global.AddComponent<DynamicBinder>().BindAcrossContexts = true;

    SceneObjectHelper::BindInstances(inLobby);
    SceneObjectHelper::BindInstances(global);
    EXPECT_EQ(lobby.GetInjector().Get<Tagged>()->value, 1);
    EXPECT_EQ(lobby.GetInjector().Get<SceneObject>("LobbyService").get(), &inLobby);
    EXPECT_EQ(Injector().Get<Tagged>()->value, 2);

    // Destroying the object has to withdraw both bindings at once, with no frame in between; the
    // checks that follow query the injector directly.
    engine.GetScene().DestroyImmediate(inLobby);
    EXPECT_FALSE(lobby.GetInjector().HasBinding<SceneObject>("LobbyService"));
    // The root's binding shows through once the lobby's own is gone.
    EXPECT_EQ(lobby.GetInjector().Get<Tagged>()->value, 2);
}

TEST_F(SpawnTest, DynamicBinderWithoutAnyContextLogsAndBindsNothing) {
    // Removes the fixture's root context, leaving nothing for the binder to fall back on. TearDown
    // then resets a null pointer, which does nothing.
    context.reset();
    ::baize::testing::LogCapture capture;
    auto& lonely = engine.GetScene().CreateObject("Lonely");
    lonely.AddComponent<Tagged>();
    auto& binder = lonely.AddComponent<DynamicBinder>();
    binder.AutoBind();
    EXPECT_TRUE(capture.Contains("Injector is null in Lonely"));
    EXPECT_EQ(binder.UsedInjector(), nullptr);
    // Takes the binder through destruction as well, with a null injector and nothing bound.
    engine.GetScene().DestroyImmediate(lonely);
}

// Creation alone injects nothing; the first frame starts the components. Inner finds the lobby's
// context above it and gets lobbyDependency, while Outer has no view above it and gets the root's
// dependency.
TEST_F(SpawnTest, InjectedBehaviourRegistersWithNearestContextWhenItStarts) {
    auto& lobbyObject = engine.GetScene().CreateObject("Lobby");
    auto& lobbyView = lobbyObject.AddComponent<ViewComponent>();
    auto lobbyDependency = std::make_shared<Dependency>();
    TestContext lobby(&lobbyView, lobbyDependency, inject::Scope::Local);
    auto& inner = engine.GetScene().CreateObject("Inner", &lobbyObject);
    auto& probe = inner.AddComponent<Probe>();
    auto& outer = engine.GetScene().CreateObject("Outer").AddComponent<Probe>();
    EXPECT_EQ(probe.injections, 0) << "nothing at creation";
    driver.RunFrame();
    EXPECT_TRUE(probe.Registered());
    EXPECT_EQ(probe.dependency, lobbyDependency);
    EXPECT_EQ(outer.dependency, dependency);
    // Done while lobby is still in scope, because the view on lobbyObject points at that stack
    // object without owning it.
    engine.GetScene().DestroyImmediate(lobbyObject);
}

// The helpers treat depth and activity differently. Reinject reaches Deep although its parent is
// inactive, ApplyToHierarchy skips Hidden together with what lies below it, and FindInChildren
// accepts the root's own name but throws for Deep, since it returns a reference and cannot report
// a miss as null.
TEST_F(SpawnTest, HelperQueriesAndReinjection) {
    auto& screen = engine.GetScene().CreateObject("Screen");
    auto& a = engine.GetScene().CreateObject("A", &screen);
    auto& hidden = engine.GetScene().CreateObject("Hidden", &screen);
    auto& deep = engine.GetScene().CreateObject("Deep", &hidden);
    deep.AddComponent<Probe>().label = "deep";
    hidden.SetActive(false);
    EXPECT_EQ(&SceneObjectHelper::FindInChildren(screen, "A"), &a);
    EXPECT_EQ(&SceneObjectHelper::FindInChildren(screen, "Screen"), &screen);
    EXPECT_THROW(SceneObjectHelper::FindInChildren(screen, "Deep"), std::out_of_range);

    SceneObjectHelper::Reinject(screen, Injector());
    EXPECT_THAT(journal, ElementsAre("inject deep"));

    std::vector<std::string> visited;
    SceneObjectHelper::ApplyToHierarchy(screen,
                                        [&](SceneObject& o) { visited.push_back(o.Name()); });
    EXPECT_THAT(visited, ElementsAre("Screen", "A"));

    auto& other = engine.GetScene().CreateObject("Other");
    screen.AddRectLayout();
    SceneObjectHelper::CloneRectLayout(screen, other);  // target without a layout: nothing
    EXPECT_FALSE(other.HasRectLayout());
}

TEST_F(SpawnTest, ScreenClassificationSelectorPicksTheVariant) {
    struct Case {
        int width, height;
        float dpi;
        const char* expected;
    };
    // Null builders are enough because these templates are compared by name and not instantiated.
    const auto& smallNarrow = engine.Templates().Register("Prefabs/SN", nullptr);
    const auto& smallWide = engine.Templates().Register("Prefabs/SW", nullptr);
    const auto& bigNarrow = engine.Templates().Register("Prefabs/BN", nullptr);
    const auto& bigWide = engine.Templates().Register("Prefabs/BW", nullptr);
    // A 4.6-inch 16:9 phone is small and wide; a 10-inch 4:3 tablet is big and narrow.
    const Case cases[] = {{1920, 1080, 480, "SW"},
                          {1600, 1200, 200, "BN"},
                          {1400, 1000, 400, "SN"},
                          {2560, 1440, 250, "BW"}};
    for (const auto& c : cases) {
        ScreenInfo info{c.width, c.height, c.dpi};
        ScreenClassificationSelector selector;
        auto& host = engine.GetScene().CreateObject("Slot");
        auto& spawner = host.AddComponent<TemplateSpawner>();
        auto& s = host.AddComponent<ScreenClassificationSelector>();
        // Captures info by value, since the model keeps the callable and should not depend on a
        // loop-local variable.
        s.screenDataModel = std::make_shared<ScreenDataModel>([info] { return info; });
        // The wide variant comes first in each pair; swapping them would still compile.
        s.Small = {&smallWide, &smallNarrow};
        s.Big = {&bigWide, &bigNarrow};
        s.Apply();
        ASSERT_NE(spawner.TemplateToInstantiate(), nullptr);
        EXPECT_EQ(spawner.TemplateToInstantiate()->Name(), c.expected)
            << c.width << "x" << c.height;
        engine.GetScene().DestroyImmediate(host);
    }
}

// No frame is run, so the stored preview has to be gone by the time Instantiate returns. The
// sibling "Keep" guards against clearing the children wholesale.
TEST_F(SpawnTest, PreviewerRemovesStoredPreviewWhenCreated) {
    const auto& slot = engine.Templates().Register("Prefabs/Slot", [](SceneObject& root) {
        root.GetScene().CreateObject("Preview", &root);
        root.GetScene().CreateObject("Keep", &root);
        root.AddComponent<TemplatePreviewer>();
    });
    SceneObject& instance = engine.GetScene().Instantiate(slot);
    EXPECT_EQ(instance.FindChild("Preview"), nullptr);
    EXPECT_NE(instance.FindChild("Keep"), nullptr);
}

struct ThrowingSelector : Cloneable<ThrowingSelector, InjectedBehaviour>, IBeforSpawner {
    void Apply() override { throw std::runtime_error("selector failed"); }
};

// First has no selector and a valid template, yet it stays unspawned: selectors of a level run
// ahead of its spawners, so the exception from Second arrives before any instance is made.
TEST_F(SpawnTest, FailureInsideTheWalkReachesTheCallerAndLeavesTheRestUnspawned) {
    const auto& leaf = engine.Templates().Register("Prefabs/Leaf", nullptr);
    auto& screen = engine.GetScene().CreateObject("Screen");
    auto& first = Placeholder(screen, "First", &leaf);
    auto& second = Placeholder(screen, "Second", &leaf);
    second.Object().AddComponent<ThrowingSelector>();
    EXPECT_THROW(SceneObjectHelper::InjectAndSpawnSubTemplates(screen, Injector()),
                 std::runtime_error);
    EXPECT_EQ(first.CreatedInstance(), nullptr);
    EXPECT_EQ(second.CreatedInstance(), nullptr);
}

}  // namespace
}  // namespace baize::common
