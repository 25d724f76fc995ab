/*
 * Exercises object pools on a real engine driven frame by frame. SetUp registers templates,
 * instantiates the global services and injects PoolGlobal, which then hands out a Pool per
 * template; the tests take and return instances directly or through a PoolSpawnerNew. The Ball
 * component writes its callbacks to the shared journal, whose order shows what happens at once and
 * what waits for the next frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/pool/IPoolableBehaviour.h"
#include "common/pool/PoolGlobal.h"
#include "common/pool/PoolSpawnerNew.h"
#include "common/spawn/DynamicBinder.h"
#include "common/spawn/SceneObjectHelper.h"
#include "common/spawn/Selectors.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "inject/Context.h"

namespace baize::common {
namespace {

using engine::Cloneable;
using engine::SceneObject;
using ::testing::ElementsAre;

// Global because the components are made by templates and have no link to the fixture; SetUp
// clears it, so entries do not carry over between tests.
std::vector<std::string> journal;

struct Ball : Cloneable<Ball, InjectedBehaviour>, IPoolableBehaviour {
    void StartAfterPool() override { journal.push_back("start-after-pool " + Object().Name()); }
    void OnReturnToPool() override { journal.push_back("return " + Object().Name()); }
};

class RootContext final : public inject::Context {
public:
    // It has no parent context and starts itself, so its injector is ready when SetUp uses it.
    RootContext() : Context(nullptr) { Start(); }
};

// Clears the spawner's template from the hook that runs before spawning, so the spawner on the
// same object finds nothing to create.
struct Clearer : Cloneable<Clearer, InjectedBehaviour>, IBeforSpawner {
    void Apply() override { GetComponent<PoolSpawnerNew>()->SetTemplateToInstantiate(nullptr); }
};

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        auto& templates = engine.Templates();
        ball = &templates.Register("Prefabs/Ball",
                                   [](SceneObject& root) { root.AddComponent<Ball>(); });
        cue = &templates.Register("Prefabs/Cue", [](SceneObject&) {});
        basePool = &templates.Register("Prefabs/BasePool", [](SceneObject& root) {
            auto& holder = root.GetScene().CreateObject("Holder", &root);
            // The holder is inactive, so instances parked under it are inactive in the scene as
            // well.
            holder.SetActive(false);
            root.AddComponent<Pool>().pooledObjectsHolder = engine::Ref<SceneObject>(holder);
        });
        templates.Register("Prefabs/GlobalServices", [this](SceneObject& root) {
            auto& global = root.AddComponent<PoolGlobal>();
            global.basePoolTemplate = basePool;
            // Besides the plain ball entry, this holds an entry without a template and the cue
            // twice, to show what prefilling does with both.
            global.poolDefinitions = {{ball, 3}, {nullptr, 5}, {cue, 1}, {cue, 2}};
            root.AddComponent<DynamicBinder>().BindAcrossContexts = true;
        });
        services = &SceneObjectHelper::InstantiateWithSubTemplates(
            *templates.Find("Prefabs/GlobalServices"), context.GetInjector());
        // The instances are bound before PoolGlobal is injected, so the injector already knows
        // them by then.
        SceneObjectHelper::BindInstances(*services);
        global = services->GetComponent<PoolGlobal>();
        global->Inject(context.GetInjector());
    }
    // Clears the scene while the context is still alive. Members are destroyed in reverse order,
    // so otherwise the context would go before the engine and its objects.
    void TearDown() override { engine.GetScene().DestroyAll(); }

    // Runs a routine on the runner's frames until it ends; returns the frames it took.
    int RunToEnd(engine::Routine routine) {
        auto handle = global->StartRoutine(std::move(routine));
        int frames = 0;
        // The cap keeps a routine that does not end from hanging the test; it then returns 100,
        // which the expected counts do not match.
        while (handle.IsRunning() && frames < 100) {
            driver.RunFrame();
            ++frames;
        }
        return frames;
    }

    // The driver is constructed from the engine, so the engine has to stay declared before it.
    engine::Engine engine;
    engine::HeadlessDriver driver{engine, 0.1};
    RootContext context;
    const engine::ObjectTemplate* ball = nullptr;
    const engine::ObjectTemplate* cue = nullptr;
    const engine::ObjectTemplate* basePool = nullptr;
    SceneObject* services = nullptr;
    PoolGlobal* global = nullptr;
};

TEST_F(PoolTest, PrefillCreatesPoolsPerFrameThenInstancesPerFrame) {
    // Four definitions, one frame each (the one without a template too).
    EXPECT_EQ(RunToEnd(global->PreCreatePool()), 4);
    // Two entries from four definitions: the one without a template adds none, and the two cue
    // definitions share one key.
    ASSERT_EQ(global->PoolMapping.size(), 2u);
    // The second cue pool replaced the first; the first stays under PoolGlobal, unused.
    EXPECT_EQ(services->ChildCount(), 3u);
    EXPECT_EQ(services->Child(1).Name(), "CuePool");
    // The count of 2 comes from the later definition, so the last one wins.
    EXPECT_EQ(global->GetPool(cue).baseCount, 2);
    EXPECT_NE(&global->GetPool(cue).Object(), &services->Child(1));

    // 3 balls and 2 cues, one per frame, pool after pool.
    EXPECT_EQ(RunToEnd(global->PrecreateObjectsFromPool()), 5);
    Pool& balls = global->GetPool(ball);
    EXPECT_EQ(balls.pooledObjects.size(), 3u);
    EXPECT_EQ(balls.pooledObjects.front()->Parent(), balls.pooledObjectsHolder.Get());

    // Counts the holder's children, so that instances taken from the stock can be told from newly
    // made ones: the three takes leave the number alone, and the fourth, with the stock empty,
    // raises it by one.
    const size_t before = balls.pooledObjectsHolder->ChildCount();
    for (int i = 0; i < 3; ++i) {
        balls.GetOrCreateObject();
    }
    EXPECT_EQ(balls.pooledObjectsHolder->ChildCount(), before) << "nothing new was made";
    EXPECT_TRUE(balls.pooledObjects.empty());
    SceneObject& fourth = balls.GetOrCreateObject();
    EXPECT_EQ(fourth.Parent(), balls.pooledObjectsHolder.Get());
    EXPECT_EQ(balls.pooledObjectsHolder->ChildCount(), before + 1);
}

TEST_F(PoolTest, PoolCreatedOnFirstUseStartsEmpty) {
    // Asking for an unknown template creates its pool on the spot, without the count from the
    // definitions, since PreCreatePool has not run here. A second request returns the same pool.
    Pool& pool = global->GetPool(ball);
    EXPECT_EQ(pool.baseCount, 0);
    EXPECT_TRUE(pool.pooledObjects.empty());
    EXPECT_EQ(&global->GetPool(ball), &pool);
    EXPECT_THROW(global->GetPool(nullptr), std::invalid_argument);
}

TEST_F(PoolTest, TakeAndReturnInOneFrameStillStartsNextFrame) {
    Pool& pool = global->GetPool(ball);
    std::vector<std::string> started;
    // The callback is not run during the call; it comes with the next frame, just before
    // StartAfterPool.
    SceneObject& taken =
        pool.GetPooledObject([&](SceneObject& o) { journal.push_back("on-start " + o.Name()); });
    auto& user = engine.GetScene().CreateObject("User");
    // Moved under another parent so that the return has to bring it back to the holder.
    taken.SetParent(&user);
    pool.ReturnPooledObject(&taken);
    // At this point the return alone is on record, as the start callbacks are still pending.
    EXPECT_THAT(journal, ElementsAre("return Ball(Clone)"));
    EXPECT_EQ(pool.pooledObjects.size(), 1u);
    EXPECT_EQ(taken.Parent(), pool.pooledObjectsHolder.Get());
    pool.ReturnPooledObject(&taken);  // a second return does not push it twice
    EXPECT_EQ(pool.pooledObjects.size(), 1u);
    // Returning null is accepted and does nothing.
    pool.ReturnPooledObject(nullptr);
    driver.RunFrame();
    // The pending start still runs although the object is back in the pool, so a start can follow
    // a return.
    EXPECT_THAT(journal, ElementsAre("return Ball(Clone)", "on-start Ball(Clone)",
                                     "start-after-pool Ball(Clone)"));
}

TEST_F(PoolTest, PoolSpawnerTakesPlacesAndReturnsOnDestroy) {
    auto& table = engine.GetScene().CreateObject("Table");
    auto& slot = engine.GetScene().CreateObject("BallSlot", &table);
    // An offset slot shows that the instance is placed at the slot: its own local position must be
    // zero.
    slot.SetLocalPosition({5, 5, 0});
    slot.AddComponent<PoolSpawnerNew>().SetTemplateToInstantiate(ball);
    SceneObjectHelper::InjectAndSpawnSubTemplates(table, context.GetInjector());
    auto* spawner = slot.GetComponent<PoolSpawnerNew>();
    SceneObject* instance = spawner->CreatedInstance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->Parent(), &slot);
    EXPECT_EQ(instance->LocalPosition(), (engine::Vector3{}));
    driver.RunFrame();
    EXPECT_THAT(journal, ElementsAre("start-after-pool Ball(Clone)"));

    // The Ref turns empty if the object is destroyed, so it can be tested after the frame, where a
    // plain pointer could dangle.
    engine::Ref<SceneObject> ref(*instance);
    // The frame that follows lets the destruction take effect; the spawner gives its instance back
    // before the slot takes its children with it.
    engine.GetScene().Destroy(slot);
    driver.RunFrame();
    ASSERT_TRUE(ref) << "the instance went back to its pool instead of dying with the slot";
    EXPECT_EQ(ref->Parent(), global->GetPool(ball).pooledObjectsHolder.Get());
    EXPECT_THAT(journal, ElementsAre("start-after-pool Ball(Clone)", "return Ball(Clone)"));
}

TEST_F(PoolTest, PoolSpawnerWithClearedTemplateSpawnsAndReturnsNothing) {
    auto& table = engine.GetScene().CreateObject("Table");
    auto& slot = engine.GetScene().CreateObject("Slot", &table);
    slot.AddComponent<PoolSpawnerNew>().SetTemplateToInstantiate(ball);
    slot.AddComponent<Clearer>();
    SceneObjectHelper::InjectAndSpawnSubTemplates(table, context.GetInjector());
    EXPECT_EQ(slot.GetComponent<PoolSpawnerNew>()->CreatedInstance(), nullptr);
    engine.GetScene().DestroyImmediate(slot);
    EXPECT_TRUE(journal.empty());
    // With the template cleared, no pool was even created.
    EXPECT_EQ(global->PoolMapping.size(), 0u);
}

}  // namespace
}  // namespace baize::common
