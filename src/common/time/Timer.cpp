/*
 * Counts down by the clock's frame time whenever the owner calls AdvanceTimer, and raises Finished
 * on the call that uses up the remaining time.
 */
#include "common/time/Timer.h"

#include <stdexcept>

#include "engine/loop/Engine.h"

namespace baize::common {
namespace {

const engine::Time& CurrentClock() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) {
        throw std::logic_error("Timer without an engine");
    }
    return engine->GetTime();
}

}  // namespace

Timer::Timer(float time, const engine::Time& clock)
    : fullTime(time), remainingTime(time), clock_(&clock) {}

Timer::Timer(float time) : Timer(time, CurrentClock()) {}

void Timer::Start() {
    remainingTime = fullTime;
    isRunning = true;
}

void Timer::AdvanceTimer() {
    if (!isRunning) {
        return;
    }
    remainingTime -= clock_->DeltaTime();
    // A small tolerance keeps summed float frame times (2 x 0.1 s) from missing 0.2 s.
    if (remainingTime <= 1e-6f) {
        // Cleared before the event, so that a handler calling Start on this timer leaves it
        // running.
        isRunning = false;
        Finished.Invoke(*this);
    }
}

}  // namespace baize::common
