// Client CPU of the idle lobby in a window: the whole client as baize composes it, logged in as a
// guest against the reference server, drawn by the window renderer, frames paced to 60 Hz of
// real time. Needs a display: run it under a virtual one, e.g.
//   xvfb-run -s "-screen 0 1280x720x24" build/release/bin/bench_play_lobby_idle
// Reports the frame CPU (mean, 99th percentile) and the share of one core the lobby takes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "FrameSamples.h"
#include "app/ClientStart.h"
#include "core/state/AppStateModel.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/log/Log.h"
#include "inject/Context.h"
#include "inject/Injector.h"
#include "support/PeerProcess.h"
#include "support/TempDir.h"

namespace {

using namespace baize;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kSalt = "bench-lobby-salt-012";

// Runs one frame and waits out the rest of its 1/60 s; returns the frame's CPU seconds.
double PacedFrame(engine::Application& app, Clock::time_point& next) {
    const double before = bench::ProcessCpuSeconds();
    app.RunFrame(kFrame);
    const double spent = bench::ProcessCpuSeconds() - before;
    next += std::chrono::microseconds(16667);
    const auto now = Clock::now();
    if (next > now) {
        std::this_thread::sleep_until(next);
    } else {
        next = now;  // a late frame starts the next one at once, as the window loop does
    }
    return spent;
}

void BM_IdleLobbyWindow(benchmark::State& bench) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    if (!engine::HasDisplay()) {
        bench.SkipWithError("no display: run under xvfb-run");
        return;
    }
    testing::PeerProcess peer(std::string(R"({"http": {"salt": ")") + kSalt +
                              R"("}, "default": {"fixtures": true, "fixture_patch":
                                 {"game_state_load": {"extras": {"choosed_aim": 0}}}}})");
    testing::TempDir home;
    setenv("HOME", home.Path().c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
    setenv("BAIZE_WEB_LOGIN_URL", peer.WebLoginUrl().c_str(), 1);
    setenv("BAIZE_GUEST_SALT", kSalt, 1);

    app::ClientStart start(std::nullopt);
    engine::ApplicationOptions options;
    options.display = engine::ApplicationOptions::Display::Window;
    options.width = 1280;
    options.height = 720;
    engine::Application app(options);
    start(app);

    // Up to the lobby's game list, then two seconds for its entrance to settle.
    auto next = Clock::now();
    const auto began = Clock::now();
    for (;;) {
        PacedFrame(app, next);
        inject::Context* root = inject::Context::FirstContext();
        auto appState = root ? root->GetInjector().TryGet<core::AppStateModel>() : nullptr;
        if (appState && appState->FSM().CurrentState() == core::AppStates::GAME_SELECT) {
            break;
        }
        if (Clock::now() - began > std::chrono::seconds(60)) {
            bench.SkipWithError("the lobby did not open within 60 s");
            return;
        }
    }
    for (int i = 0; i < 120; ++i) {
        PacedFrame(app, next);
    }

    bench::FrameSamples samples;
    const double cpuBefore = bench::ProcessCpuSeconds();
    const auto wallBefore = Clock::now();
    for (auto _ : bench) {
        const double spent = PacedFrame(app, next);
        samples.Add(spent);
        bench.SetIterationTime(spent);
    }
    const std::chrono::duration<double> wall = Clock::now() - wallBefore;
    samples.Report(bench);
    bench.counters["core_percent"] = (bench::ProcessCpuSeconds() - cpuBefore) / wall.count() * 100;
}
BENCHMARK(BM_IdleLobbyWindow)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
