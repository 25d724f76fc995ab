#pragma once

#include <functional>

namespace baize::engine {

// What a frame routine can co_await (besides a RoutineHandle, a Routine and an
// std::shared_ptr<AsyncOperation>).

// Resumes on the next frame.
struct NextFrame {};
// Resumes on the first frame at which this many scaled seconds have passed (at least one frame).
struct WaitSeconds {
    double seconds = 0.0;
};
// The same in real time, unaffected by the time scale.
struct WaitRealSeconds {
    double seconds = 0.0;
};
// Resumes at the end of the current frame: after the updates, routines, tweens and delayed calls
// of this frame, before deferred destruction and rendering. Awaited between frames, or from the
// end-of-frame phase itself, it resumes at the end of the next frame.
struct WaitForEndOfFrame {};
// Goes on at once when the condition already holds, else on the first frame at which it does.
struct WaitUntil {
    std::function<bool()> condition;
};
// Goes on at once when the condition does not hold, else on the first frame at which it stops.
struct WaitWhile {
    std::function<bool()> condition;
};

}  // namespace baize::engine
