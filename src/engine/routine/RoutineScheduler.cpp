/*
 * Drives coroutines from start to end by testing their recorded waits in each resume phase.
 * StartState takes over the coroutine frame, lists its state and steps it to its first wait; after
 * that ResumeAll and ResumeEndOfFrame resume whatever is due, and Finish destroys the frame. A
 * finished state stays in routines_ until the outermost resume pass ends, because the passes walk
 * the list by index while routines may start or stop others. When a resumed routine ends, those
 * still waiting for it go on in the same pass.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/time/Time.h"

namespace baize::engine {
namespace {

// Absorbs rounding of summed frame durations so that 3 x 0.1 s satisfies a 0.3 s wait.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
    // Handles may outlive the scheduler; the null pointer tells RoutineHandle::Stop that there is
    // nothing left to ask.
    for (auto& s : routines_) {
        s->scheduler = nullptr;
    }
}

std::int64_t RoutineScheduler::Frame() const {
    return time_.FrameCount();
}
double RoutineScheduler::ScaledNow() const {
    return time_.TimeSeconds();
}
double RoutineScheduler::RealNow() const {
    return time_.UnscaledTimeSeconds();
}

RoutineHandle RoutineScheduler::Start(Routine routine, LifetimeWatch owner) {
    return StartState(std::move(routine), std::move(owner), nullptr);
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component& owner) {
    if (!owner.object_ || !owner.object_->ActiveInHierarchy()) {
        Log::Warning("Routine not started: object ",
                     owner.object_ ? owner.object_->Name() : std::string("(none)"), " is inactive");
        return {};
    }
    return StartState(std::move(routine), owner.Watch(), &owner);
}

RoutineHandle RoutineScheduler::StartState(Routine routine, LifetimeWatch owner,
                                           Component* ownerComponent) {
    if (!routine.handle_) {
        return {};
    }
    auto state = std::make_shared<detail::RoutineState>();
    state->hasOwner = !owner.Empty();
    if (state->hasOwner && !owner.Alive()) {
        return {};
    }
    state->self = state;
    auto handle = routine.handle_;
    // Ownership of the frame moves to the state; otherwise the Routine's destructor would destroy
    // it on return.
    routine.handle_ = {};
    handle.promise().state = state.get();
    state->handle = handle;
    state->scheduler = this;
    state->owner = std::move(owner);
    state->ownerComponent = ownerComponent;
    if (ownerComponent) {
        ++ownerComponent->ownedRoutines_;
    }
    routines_.push_back(state);
    Step(state);
    return RoutineHandle(state);
}

void RoutineScheduler::Step(const std::shared_ptr<detail::RoutineState>& state) {
    // While running is set, Stop only leaves a request, because destroying a coroutine's frame
    // while its own code executes is undefined. The request is honoured once resume returns.
    state->running = true;
    state->handle.resume();
    state->running = false;
    if (state->handle.done() || state->stopRequested) {
        Finish(*state);
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (handle.state_ && handle.state_->scheduler == this) {
        Stop(*handle.state_);
    }
}

void RoutineScheduler::Stop(detail::RoutineState& state) {
    if (state.done) {
        return;
    }
    if (state.running) {
        state.stopRequested = true;
        return;
    }
    Finish(state);
}

void RoutineScheduler::Finish(detail::RoutineState& state) {
    if (state.done) {
        return;
    }
    // Set before the frame is destroyed: a local's destructor may stop this routine again, and
    // that call then returns at once.
    state.done = true;
    if (state.ownerComponent && state.owner.Alive()) {
        --state.ownerComponent->ownedRoutines_;
    }
    auto handle = state.handle;
    state.handle = {};
    auto nested = std::move(state.nested);
    state.condition = nullptr;
    state.awaited.reset();
    state.operation.reset();
    if (handle) {
        handle.destroy();
    }
    for (auto& n : nested) {
        Stop(*n);
    }
}

void RoutineScheduler::StopOwnedBy(Component& owner) {
    if (owner.ownedRoutines_ <= 0) {
        return;
    }
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        auto state = routines_[i];
        // The address alone is not enough: a new component may occupy the place of a destroyed
        // one, whose routines are told apart by their dead watch.
        if (!state->done && state->ownerComponent == &owner && state->owner.Alive()) {
            Stop(*state);
        }
    }
}

void RoutineScheduler::StopAll() {
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto state = routines_[i];
        Stop(*state);
    }
}

bool RoutineScheduler::Ready(detail::RoutineState& state) const {
    switch (state.wait) {
    case detail::WaitKind::None:
        return true;
    case detail::WaitKind::Frame:
        return Frame() > state.waitFrame;
    case detail::WaitKind::Scaled:
        // For a 0.5 s wait begun at 2.0 in frame 40, due is 2.5: frame 41 is the earliest, and a
        // clock of 2.4999995 already passes thanks to the epsilon.
        return Frame() > state.waitFrame && ScaledNow() + kTimeEpsilon >= state.due;
    case detail::WaitKind::Real:
        return Frame() > state.waitFrame && RealNow() + kTimeEpsilon >= state.due;
    case detail::WaitKind::Until:
        return state.condition();
    case detail::WaitKind::While:
        return !state.condition();
    case detail::WaitKind::Routine:
        return !state.awaited || state.awaited->done;
    case detail::WaitKind::Async:
        return !state.operation || state.operation->IsDone();
    case detail::WaitKind::EndOfFrame:
        return false;  // resumed by the end-of-frame phase only
    }
    return true;
}

void RoutineScheduler::ResumeAll() {
    ++resuming_;
    // The count is taken once: routines started during the pass have already run to their first
    // wait and are tested from the next pass on. The loop copies each shared pointer because a
    // start may reallocate the list.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        auto state = routines_[i];
        if (state->done) {
            continue;
        }
        if (state->hasOwner && !state->owner.Alive()) {
            Finish(*state);
            continue;
        }
        bool ready = false;
        try {
            ready = Ready(*state);
        } catch (const std::exception& e) {
            Log::Error("Frame routine wait failed: ", e.what());
            Finish(*state);
            continue;
        }
        if (ready) {
            Resume(state);
        }
    }
    if (--resuming_ == 0) {
        EraseFinished();
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++resuming_;
    inEndOfFrame_ = true;
    // Routines that wait again from here belong to the next pass.
    const std::int64_t pass = endOfFramePass_;
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        auto state = routines_[i];
        // Example with pass 4: routine 1 ends here and wakes routine 3, which then waits for the
        // end of the frame. It gets waitPass 5, so the loop skips it on arrival.
        if (state->done || state->wait != detail::WaitKind::EndOfFrame || state->waitPass > pass) {
            continue;
        }
        if (state->hasOwner && !state->owner.Alive()) {
            Finish(*state);
            continue;
        }
        Resume(state);
    }
    inEndOfFrame_ = false;
    ++endOfFramePass_;
    if (--resuming_ == 0) {
        EraseFinished();
    }
}

void RoutineScheduler::Resume(const std::shared_ptr<detail::RoutineState>& state) {
    // Cleared before the step, because the routine's next co_await writes its new wait into the
    // same fields.
    state->wait = detail::WaitKind::None;
    state->condition = nullptr;
    state->awaited.reset();
    state->operation.reset();
    Step(state);
    ResumeWaitersOf(*state);
}

void RoutineScheduler::EraseFinished() {
    std::erase_if(routines_, [](const auto& s) { return s->done; });
}

void RoutineScheduler::ResumeWaitersOf(detail::RoutineState& finished) {
    if (!finished.done) {
        return;
    }
    auto waiters = std::move(finished.waiters);
    for (auto& weak : waiters) {
        auto waiter = weak.lock();
        // The waiter may since have been stopped or moved on to another wait, so it is resumed
        // only if it still awaits this very routine.
        if (!waiter || waiter->done || waiter->running ||
            waiter->wait != detail::WaitKind::Routine || waiter->awaited.get() != &finished) {
            continue;
        }
        if (waiter->hasOwner && !waiter->owner.Alive()) {
            Finish(*waiter);
            continue;
        }
        waiter->wait = detail::WaitKind::None;
        waiter->awaited.reset();
        Step(waiter);
        // Recursion carries a chain through in one frame: if C ends and wakes B, and B ends too, A
        // waiting on B goes on at once.
        ResumeWaitersOf(*waiter);
    }
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s->done; }));
}

}  // namespace baize::engine
