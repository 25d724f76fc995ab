#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "net/EngineCorutineLauncher.h"
#include "support/PeerProcess.h"

namespace baize::net::testing {

using baize::testing::PeerProcess;
using baize::testing::UnusedLoopbackPort;

// Drives the library through the engine's frames with scripted durations: each frame lasts a
// fixed step of real time. Between frames it yields briefly so socket completions can land;
// time itself never comes from there.
struct NetHarness {
    static constexpr double kFrame = 0.05;

    engine::Engine engine;
    engine::HeadlessDriver driver{engine, kFrame};
    EngineCorutineLauncher runner{engine.Routines()};
    double now = 0.0;
    std::function<void()> onFrame;  // e.g. the owner's once-per-frame poll

    void Frame(double dt = kFrame) {
        driver.Script({dt});
        driver.RunFrame();
        now = engine.GetTime().UnscaledTimeSeconds();
        if (onFrame) {
            onFrame();
        }
    }

    // Runs frames until pred holds or maxSeconds of scripted time have passed.
    bool PumpUntil(const std::function<bool()>& pred, double maxSeconds = 10.0,
                   double dt = kFrame) {
        const double end = now + maxSeconds;
        while (now + 1e-6 < end) {
            if (pred()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(3000));
            Frame(dt);
        }
        return pred();
    }

    void Pump(double seconds, double dt = kFrame) {
        PumpUntil([] { return false; }, seconds, dt);
    }
};

}  // namespace baize::net::testing
