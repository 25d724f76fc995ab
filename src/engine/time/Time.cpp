/*
 * Advances the real and scaled clocks together, counting a negative frame duration as zero so
 * neither runs backwards.
 */
#include "engine/time/Time.h"

namespace baize::engine {

void Time::BeginFrame(double realSeconds) {
    if (realSeconds < 0.0) {
        realSeconds = 0.0;
    }
    ++frameCount_;
    unscaledDeltaTime_ = static_cast<float>(realSeconds);
    deltaTime_ = static_cast<float>(realSeconds * timeScale_);
    unscaledTime_ += realSeconds;
    time_ += realSeconds * timeScale_;
}

}  // namespace baize::engine
