// Client CPU per frame at a pool table while its balls move: the whole client as baize composes
// it, drawn by the offscreen software renderer at 1280 x 720 (and, for comparison, drawn by
// nothing), frames of 1/60 s. A break is
// struck from the rack and struck again whenever the balls come to rest (not timed).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "FrameSamples.h"
#include "app/ClientStart.h"
#include "core/models/TableConnectionModel.h"
#include "core/signals/AppFlowSignals.h"
#include "core/state/AppStateModel.h"
#include "core/state/AppTransitions.h"
#include "core/types/GameTypesHelper.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "inject/Context.h"
#include "inject/Injector.h"
#include "table/context/TableContextView.h"
#include "table/models/CueModel.h"
#include "table/models/StateInTable.h"
#include "table/physics/PhysicsEngine.h"
#include "table/practice/SingleplayerTableScene.h"
#include "table/scene/TableSceneOpener.h"
#include "table/signals/TableSignals.h"

namespace {

using namespace baize;

// This is the step handed to the client, not a wait: frames run back to back, so a second of
// client time can take less or more than a real second.
constexpr double kFrame = 1.0 / 60.0;

// The practice table opened from the lobby state, as the practice card opens it.
inject::Injector& OpenPoolTable(engine::Application& app) {
    // Set by the listener through a reference to this local, so it is of use only within this
    // call.
    bool loaded = false;
    engine::Connection listener;
    const auto began = std::chrono::steady_clock::now();
    for (;;) {
        // The limit is in real time, unlike the frame step. The exception is caught in
        // BM_PoolTableFrame and becomes a skipped benchmark.
        if (std::chrono::steady_clock::now() - began > std::chrono::seconds(60)) {
            throw std::runtime_error("the client did not finish loading");
        }
        app.RunFrame(kFrame);
        // The root context, the signal and the state model may each be absent in the first frames.
        // Each is looked up again after every frame, and a missing one just means another round.
        inject::Context* root = inject::Context::FirstContext();
        if (!root) {
            continue;
        }
        auto& injector = root->GetInjector();
        // Connected() keeps the listener from being added a second time on later rounds.
        if (!listener.Connected()) {
            if (auto signal = injector.TryGet<core::LoadingFinishedSignal>()) {
                listener = signal->AddListener([&loaded] { loaded = true; });
            }
        }
        auto appState = injector.TryGet<core::AppStateModel>();
        // Both are required, the loading signal and the LOGIN state, as either may come first.
        if (!loaded || !appState || appState->FSM().CurrentState() != core::AppStates::LOGIN) {
            continue;
        }
        using T = core::AppTransitions;
        // The transitions go in the order a player would take: lobby, game, training. The game is
        // set before SELECT_GAME, so a reaction to that change can already read it.
        appState->FSM().ChangeState(T::GO_TO_LOBBY);
        appState->SetCurrentGame(core::GameTypes::Billiard8);
        appState->FSM().ChangeState(T::SELECT_GAME);
        appState->FSM().ChangeState(T::BEGIN_TRAINING);
        const auto* scene =
            app.GetEngine().Templates().Find(table::SingleplayerTableScene::kTemplate);
        if (!scene) {
            throw std::runtime_error("the practice template is not registered");
        }
        // Set before the table is opened, so that whatever the opening reads from this model finds
        // the eight-ball type.
        injector.Get<core::TableConnectionModel>()->GameType =
            core::GameTypesHelper::ConvertToRealGameType(core::GameTypes::Billiard8);
        table::TableContextView* view = table::TableSceneOpener::Open(*scene, injector);
        if (!view) {
            throw std::runtime_error("the practice table did not open");
        }
        // The injector belongs to the table's own context, not to the root, so the reference is
        // good only while the table stays open.
        return view->GetContext()->GetInjector();
    }
}

// range(0): 1 draws with the offscreen renderer, 0 draws nothing (the update's share).
void BM_PoolTableFrame(benchmark::State& bench) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    // WithoutLogin goes with OpenPoolTable, which waits for the LOGIN state and moves on from
    // there by itself.
    app::ClientStart start(std::nullopt, app::ClientStart::Road::WithoutLogin);
    engine::ApplicationOptions options;
    options.display = bench.range(0) != 0 ? engine::ApplicationOptions::Display::Offscreen
                                          : engine::ApplicationOptions::Display::None;
    options.width = 1280;
    options.height = 720;
    engine::Application app(options);
    start(app);
    inject::Injector* table = nullptr;
    try {
        table = &OpenPoolTable(app);
    } catch (const std::exception& e) {
        bench.SkipWithError(e.what());
        return;
    }
    auto state = table->Get<table::StateInTable>();
    auto cue = table->Get<table::CueModel>();
    auto physics = table->Get<table::PhysicsEngine>();
    auto shoot = table->Get<table::MakeShootSignal>();
    // Up to aiming, then the break.
    for (int i = 0; i < 90; ++i) {
        // 90 frames of 1/60 s are 1.5 seconds of client time, run without looking at the table's
        // state.
        app.RunFrame(kFrame);
    }
    // Taken before the first break, while the balls still stand in the rack; each later strike
    // puts them back from this text.
    const std::string rack = physics->GetBallPositions().value_or("");
    // Restores the rack, aims along the same angle with the same force and runs frames until the
    // simulation starts, so the breaks are set up alike. It gives up after 600 frames, 10 seconds
    // of client time, without reporting it.
    auto strike = [&] {
        physics->SetBallPositions(rack);
        cue->SetAlpha(0.0);
        cue->Force.SetValue(0.45);
        shoot->Dispatch();
        for (int i = 0; i < 600 && state->TableState != table::TableStates::Simulation; ++i) {
            app.RunFrame(kFrame);
        }
    };
    strike();
    // Ends the run before any sample is taken if the break had no effect, since the figures would
    // then be those of a still table.
    if (state->TableState != table::TableStates::Simulation) {
        bench.SkipWithError("the break did not start a simulation");
        return;
    }
    bench::FrameSamples samples;
    for (auto _ : bench) {
        // The balls have come to rest: one second of client time passes, then the next break.
        // These frames stay out of the result because samples and iteration time take only the
        // value of spent below.
        if (state->TableState != table::TableStates::Simulation) {
            bench.PauseTiming();
            for (int i = 0; i < 60; ++i) {
                app.RunFrame(kFrame);
            }
            strike();
            bench.ResumeTiming();
        }
        // The two readings enclose a single RunFrame, so filling the samples and the benchmark's
        // own bookkeeping are not counted.
        const double before = bench::ProcessCpuSeconds();
        app.RunFrame(kFrame);
        const double spent = bench::ProcessCpuSeconds() - before;
        samples.Add(spent);
        bench.SetIterationTime(spent);
    }
    samples.Report(bench);
}
// Runs twice, with and without drawing; the difference between the two is the share of the
// renderer. Manual time makes the reported figure the frame's CPU time, and 600 iterations are 10
// seconds of client time.
BENCHMARK(BM_PoolTableFrame)
    ->ArgName("offscreen")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
