#pragma once

#include <cstdint>

namespace baize::engine {

// Frame time of the engine: scaled and real (unscaled) clocks and the frame count.
// Advanced only by the frame loop, so tests drive it with scripted frame durations.
class Time {
public:
    // Scaled duration of the current frame in seconds.
    float DeltaTime() const { return deltaTime_; }
    // Real duration of the current frame, unaffected by the time scale.
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Scaled seconds since the engine started (at the current frame).
    double TimeSeconds() const { return time_; }
    // Real seconds since the engine started (at the current frame).
    double UnscaledTimeSeconds() const { return unscaledTime_; }
    // Frames begun so far; 0 before the first frame.
    std::int64_t FrameCount() const { return frameCount_; }

    float TimeScale() const { return timeScale_; }
    // Negative scales are taken as 0.
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    // Starts a frame that lasted realSeconds.
    void BeginFrame(double realSeconds);

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    std::int64_t frameCount_ = 0;
    float timeScale_ = 1.0f;
};

}  // namespace baize::engine
