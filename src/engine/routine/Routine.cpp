/*
 * Turns each co_await inside a frame routine into a wait recorded in its RoutineState, which the
 * scheduler later tests to decide when to resume. Each await_transform overload fills in the
 * fields its wait kind needs and returns a Suspend; with ready set to true the routine goes on
 * without suspending. A Routine object owns its coroutine frame only until the scheduler takes it
 * over.
 */
#include "engine/routine/Routine.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace baize::engine {

void RoutineHandle::Stop() const {
    // The scheduler pointer is null once the scheduler is destroyed, so a handle that outlives it
    // does nothing here.
    if (state_ && !state_->done && state_->scheduler) {
        state_->scheduler->Stop(*this);
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

// Returning from here lets the coroutine reach its final suspend point, so a routine that threw is
// finished like one that ended, and its waiters go on.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Frame routine failed: ", e.what());
    } catch (...) {
        Log::Error("Frame routine failed with an unknown exception");
    }
}

detail::Suspend Routine::promise_type::await_transform(NextFrame) {
    state->wait = detail::WaitKind::Frame;
    state->waitFrame = state->scheduler->Frame();
    return {false};
}

detail::Suspend Routine::promise_type::await_transform(WaitSeconds wait) {
    state->wait = detail::WaitKind::Scaled;
    // The frame number enforces a wait of at least one frame, even for zero or negative seconds.
    // With the clock at 10.0, a 0.5 s wait is due at 10.5.
    state->waitFrame = state->scheduler->Frame();
    state->due = state->scheduler->ScaledNow() + wait.seconds;
    return {false};
}

detail::Suspend Routine::promise_type::await_transform(WaitRealSeconds wait) {
    state->wait = detail::WaitKind::Real;
    state->waitFrame = state->scheduler->Frame();
    state->due = state->scheduler->RealNow() + wait.seconds;
    return {false};
}

detail::Suspend Routine::promise_type::await_transform(WaitForEndOfFrame) {
    state->wait = detail::WaitKind::EndOfFrame;
    state->waitPass = state->scheduler->NextEndOfFramePass();
    return {false};
}

detail::Suspend Routine::promise_type::await_transform(WaitUntil wait) {
    if (!wait.condition || wait.condition()) {
        return {true};
    }
    state->wait = detail::WaitKind::Until;
    state->condition = std::move(wait.condition);
    return {false};
}

detail::Suspend Routine::promise_type::await_transform(WaitWhile wait) {
    if (!wait.condition || !wait.condition()) {
        return {true};
    }
    state->wait = detail::WaitKind::While;
    state->condition = std::move(wait.condition);
    return {false};
}

detail::Suspend Routine::promise_type::await_transform(const RoutineHandle& other) {
    if (!other.state_ || other.state_->done) {
        return {true};
    }
    state->wait = detail::WaitKind::Routine;
    state->awaited = other.state_;
    other.state_->waiters.push_back(state->self);
    return {false};
}

// StartState runs the nested routine up to its first wait before returning. If it ended there, or
// never started because its owner is gone, there is nothing to wait for. Otherwise it is recorded
// in nested, so stopping this routine stops it too, unlike a routine awaited by handle.
detail::Suspend Routine::promise_type::await_transform(Routine nested) {
    RoutineHandle handle =
        state->scheduler->StartState(std::move(nested), state->owner, state->ownerComponent);
    if (!handle.state_ || handle.state_->done) {
        return {true};
    }
    state->nested.push_back(handle.state_);
    state->wait = detail::WaitKind::Routine;
    state->awaited = handle.state_;
    handle.state_->waiters.push_back(state->self);
    return {false};
}

detail::Suspend Routine::promise_type::await_transform(std::shared_ptr<AsyncOperation> operation) {
    if (!operation || operation->IsDone()) {
        return {true};
    }
    state->wait = detail::WaitKind::Async;
    state->operation = std::move(operation);
    return {false};
}

}  // namespace baize::engine
