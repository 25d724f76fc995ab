/*
 * Drives an engine without a window, giving each frame a scripted duration while any remain and
 * the fixed one after that. The multi-frame calls all go through RunFrame() and stop once a quit
 * is requested.
 */
#include "engine/loop/HeadlessDriver.h"

#include "engine/loop/Engine.h"

namespace baize::engine {

HeadlessDriver::HeadlessDriver(Engine& engine, double frameSeconds)
    : engine_(engine), frameSeconds_(frameSeconds) {}

void HeadlessDriver::Script(const std::vector<double>& durations) {
    script_.insert(script_.end(), durations.begin(), durations.end());
}

void HeadlessDriver::RunFrame() {
    double duration = frameSeconds_;
    if (!script_.empty()) {
        duration = script_.front();
        script_.pop_front();
    }
    engine_.RunFrame(duration);
}

void HeadlessDriver::RunFrames(int count) {
    for (int i = 0; i < count && !engine_.QuitRequested(); ++i) {
        RunFrame();
    }
}

int HeadlessDriver::RunFor(double seconds) {
    // The small slack absorbs rounding: ten steps of 0.1 add up to just under 1.0 in doubles and
    // would otherwise cost an eleventh frame. Frames must advance the clock, or only a quit ends
    // the loop.
    const double end = engine_.GetTime().UnscaledTimeSeconds() + seconds - 1e-9;
    int frames = 0;
    while (engine_.GetTime().UnscaledTimeSeconds() < end && !engine_.QuitRequested()) {
        RunFrame();
        ++frames;
    }
    return frames;
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // Tested before the quit check, so a frame that both meets the condition and quits counts
        // as success.
        if (condition()) {
            return true;
        }
        if (engine_.QuitRequested()) {
            return false;
        }
        RunFrame();
    }
    // Judges the result of the last frame; with maxFrames at 0 this is the only test.
    return condition();
}

}  // namespace baize::engine
