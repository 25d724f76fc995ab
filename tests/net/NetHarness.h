#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "net/RoutineRunner.h"

namespace baize::net::testing {

// Drives the library with a scripted clock: each frame advances time by a fixed step. Between
// frames it yields briefly so socket completions can land; time itself never comes from there.
struct NetHarness {
    static constexpr double kFrame = 0.05;

    RoutineRunner runner{1000.0};
    double now = 1000.0;
    std::function<void()> onFrame;  // e.g. the owner's once-per-frame poll

    void Frame(double dt = kFrame) {
        now += dt;
        runner.Update(now);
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
