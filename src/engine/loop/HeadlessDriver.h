#pragma once

#include <deque>
#include <functional>
#include <vector>

namespace baize::engine {

class Engine;

// Runs frames without a window: a fixed frame duration, or scripted durations that are used
// first, one per frame. Deterministic, for tests and tools.
class HeadlessDriver {
public:
    explicit HeadlessDriver(Engine& engine, double frameSeconds = 1.0 / 60.0);

    void SetFrameDuration(double seconds) { frameSeconds_ = seconds; }
    double FrameDuration() const { return frameSeconds_; }
    // The next frames last these durations; afterwards the fixed duration applies again.
    void Script(const std::vector<double>& durations);

    void RunFrame();
    void RunFrames(int count);
    // Runs frames until at least this much real time has passed. Returns the frames run.
    int RunFor(double seconds);
    // Runs frames until the condition holds (checked before each frame). False if maxFrames
    // ran out first or the engine was asked to quit.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);

private:
    Engine& engine_;
    double frameSeconds_;
    std::deque<double> script_;
};

}  // namespace baize::engine
