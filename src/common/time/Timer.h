#pragma once

#include "engine/event/Event.h"

namespace baize::engine {
class Time;
}

namespace baize::common {

// A countdown advanced by its owner once per frame; Finished fires at most once per Start.
class Timer {
public:
    // A stopped timer of `time` seconds counting the clock's scaled frame time.
    Timer(float time, const engine::Time& clock);
    // The same on the current engine's clock.
    explicit Timer(float time);

    // Back to the full time and running (a restart when already running).
    void Start();
    // Stops; the remaining time is kept.
    void Stop() { isRunning = false; }
    bool IsRunning() const { return isRunning; }
    // While running: subtracts the frame's duration; at 0 or below stops and raises Finished.
    void AdvanceTimer();

    float fullTime;
    float remainingTime;
    bool isRunning = false;
    engine::Event<Timer&> Finished;

private:
    const engine::Time* clock_;
};

}  // namespace baize::common
