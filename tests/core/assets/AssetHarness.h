#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "common/time/IRoutineRunner.h"
#include "engine/event/Connection.h"
#include "engine/http/HttpClient.h"
#include "engine/loop/Engine.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/routine/RoutineScheduler.h"

namespace baize::testing {

// Starts routines on the engine's scheduler, as the application's runner does once it is set up.
class EngineRoutineRunner : public common::IRoutineRunner {
public:
    explicit EngineRoutineRunner(engine::Engine& engine) : engine_(engine) {}
    engine::RoutineHandle StartRoutine(engine::Routine routine) override {
        return engine_.Routines().Start(std::move(routine));
    }
    void Init() override {}

private:
    engine::Engine& engine_;
};

// An engine with the HTTP client polled in its frames, and stored preferences in memory.
struct AssetHarness {
    engine::Engine engine;
    std::shared_ptr<EngineRoutineRunner> routines = std::make_shared<EngineRoutineRunner>(engine);
    std::shared_ptr<engine::HttpClient> http = std::make_shared<engine::HttpClient>();
    std::shared_ptr<engine::MemoryPreferences> prefs =
        std::make_shared<engine::MemoryPreferences>();
    engine::Connection poller = engine.AddPoller([this] { http->Poll(); });

    void Frame() { engine.RunFrame(1.0 / 60.0); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // Runs frames until `done`; only replies of the local host take real time.
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool Run(engine::Routine routine) {
        auto handle = engine.Routines().Start(std::move(routine));
        return RunUntil([&] { return handle.IsDone(); });
    }
};

}  // namespace baize::testing
