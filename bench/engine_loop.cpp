// Per-frame cost of the engine loop: component updates, routines and tweens.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/loop/Engine.h"

namespace {

using namespace baize::engine;

// Times one call of RunFrame on an engine filled with components, tweens and routines in the
// amounts the benchmark arguments give. The fixture builds the whole load before the timing loop,
// so construction is not measured, and the loop then advances by a fixed sixtieth of a second. The
// tweens write into a vector owned by the fixture, whose elements must stay in place while the
// engine runs.
struct Spinner : Cloneable<Spinner> {
    float angle = 0.0f;
    void Update() override { angle += GetEngine().GetTime().DeltaTime() * 90.0f; }
};

struct Fixture {
    Engine engine;
    std::vector<float> values;

    Fixture(int components, int tweens, int routines) : values(static_cast<size_t>(tweens)) {
        engine.Tweens().SetCapacity(2000, 100);
        Scene& scene = engine.GetScene();
        // Ten components per object, objects two levels deep.
        SceneObject* group = nullptr;
        SceneObject* holder = nullptr;
        for (int i = 0; i < components; ++i) {
            // The group is chosen before the holder, so i = 0 creates both before the first
            // component is added. With 1000 components this gives 10 groups and 100 holders.
            if (i % 100 == 0) {
                group = &scene.CreateObject("group");
            }
            if (i % 10 == 0) {
                holder = &scene.CreateObject("holder", group);
            }
            holder->AddComponent<Spinner>();
        }
        for (int i = 0; i < tweens; ++i) {
            // This pointer is kept by both lambdas, so values gets its full size in the
            // initializer list and must not be resized afterwards.
            float* v = &values[static_cast<size_t>(i)];
            engine.Tweens()
                .To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + i % 7)
                .SetLoops(-1, LoopType::Yoyo)
                .SetEase(static_cast<Ease>(i % 19));
        }
        for (int i = 0; i < routines; ++i) {
            // The lambda captures nothing, because its closure dies at the end of this statement
            // while the coroutine goes on living.
            engine.Routines().Start([]() -> Routine {
                while (true) {
                    co_await NextFrame{};
                }
            }());
        }
    }
};

void BM_EngineFrame(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
              static_cast<int>(state.range(2)));
    for (auto _ : state) {
        f.engine.RunFrame(1.0 / 60.0);
    }
    benchmark::DoNotOptimize(f.values.data());
    state.counters["components"] = static_cast<double>(state.range(0));
    state.counters["tweens"] = static_cast<double>(f.engine.Tweens().ActiveTweens());
}

BENCHMARK(BM_EngineFrame)
    ->Args({1000, 2000, 0})
    ->Args({1000, 2000, 100})
    ->Args({1000, 0, 0})
    ->Args({0, 2000, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
