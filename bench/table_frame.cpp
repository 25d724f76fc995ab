// One frame of a simulating 22-ball snooker practice table: the physics step and every ball
// view's update (no rendering), on the real physics library and the real table templates.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/log/Log.h"
#include "table/balls/BallsCollection.h"
#include "table/content/PracticeFixture.h"
#include "table/models/CueModel.h"
#include "table/models/StateInTable.h"
#include "table/physics/PhysicsEngine.h"
#include "table/signals/TableSignals.h"

namespace {

using namespace baize;

void BM_SnookerTableFrame(benchmark::State& bench) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    table::support::PracticeFixture practice;
    practice.Open(core::RealGameTypes::Snooker);
    auto state = practice.Get<table::StateInTable>();
    auto cue = practice.Get<table::CueModel>();
    auto physics = practice.Get<table::PhysicsEngine>();
    const std::string rack = physics->GetBallPositions().value_or("");
    // Up to aiming, then a break that keeps the balls moving for seconds.
    practice.driver.RunFor(1.2);
    auto strike = [&] {
        physics->SetBallPositions(rack);
        cue->SetAlpha(0.0);
        cue->Force.SetValue(0.45);
        practice.Get<table::MakeShootSignal>()->Dispatch();
        practice.driver.RunUntil(
            [&] { return state->TableState == table::TableStates::Simulation; }, 60);
    };
    strike();
    for (auto _ : bench) {
        if (state->TableState != table::TableStates::Simulation) {
            bench.PauseTiming();
            practice.driver.RunFor(1.0);
            strike();
            bench.ResumeTiming();
        }
        practice.driver.RunFrame();
    }
    bench.counters["balls"] =
        static_cast<double>(practice.Table()
                                .Get<table::BallsCollection>(table::BallsCollection::kName)
                                ->Balls()
                                .size());
}
BENCHMARK(BM_SnookerTableFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
