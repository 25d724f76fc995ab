#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/loop/HeadlessDriver.h"

namespace baize::testing {

// Runs frames of the headless driver (50 ms of scripted time each) until `done` holds or
// `seconds` of scripted time have passed. Each frame takes at least 10 ms of real time, so that
// a server process's replies land within the scripted bound even on a loaded machine.
inline bool PumpUntil(engine::HeadlessDriver& driver, const std::function<bool()>& done,
                      double seconds, const std::function<void()>& afterFrame = {}) {
    constexpr double kFrame = 0.05;
    constexpr auto kRealFrame = std::chrono::milliseconds(10);
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
        if (done()) {
            return true;
        }
        const auto start = std::chrono::steady_clock::now();
        driver.RunFrame();
        if (afterFrame) {
            afterFrame();
        }
        std::this_thread::sleep_until(start + kRealFrame);
    }
    return done();
}

}  // namespace baize::testing
