#pragma once

#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Lifetime.h"

namespace baize::engine {

class Component;
class Time;

// Runs the engine's frame routines: each frame, after the components' updates, every
// routine whose wait is over is resumed, in the order the routines were started. Routines
// waiting for the end of the frame are resumed later, by the frame's end-of-frame phase.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine up to its first wait now. With an owner, it stops once the owner ends.
    RoutineHandle Start(Routine routine, LifetimeWatch owner = {});
    // Owned by a component: stops when it is destroyed or its object is deactivated.
    // Not started (empty handle, warning) while the object is inactive.
    RoutineHandle Start(Routine routine, Component& owner);

    void Stop(const RoutineHandle& handle);
    void StopOwnedBy(Component& owner);
    void StopAll();

    // The frame phase: resumes every routine whose wait is over.
    void ResumeAll();
    // The end-of-frame phase: resumes the routines that wait for the end of this frame.
    void ResumeEndOfFrame();
    // Routines started and not yet finished or stopped.
    size_t RunningCount() const;

    std::int64_t Frame() const;
    double ScaledNow() const;
    double RealNow() const;

private:
    friend struct Routine::promise_type;

    RoutineHandle StartState(Routine routine, LifetimeWatch owner, Component* ownerComponent);
    void Step(const std::shared_ptr<detail::RoutineState>& state);
    void Stop(detail::RoutineState& state);
    void Finish(detail::RoutineState& state);
    bool Ready(detail::RoutineState& state) const;
    // The pass a WaitForEndOfFrame awaited now belongs to.
    std::int64_t NextEndOfFramePass() const { return endOfFramePass_ + (inEndOfFrame_ ? 1 : 0); }
    void Resume(const std::shared_ptr<detail::RoutineState>& state);
    void EraseFinished();
    void ResumeWaitersOf(detail::RoutineState& finished);

    const Time& time_;
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
    int resuming_ = 0;
    // End-of-frame passes run so far; the one running while inEndOfFrame_.
    std::int64_t endOfFramePass_ = 0;
    bool inEndOfFrame_ = false;
};

}  // namespace baize::engine
