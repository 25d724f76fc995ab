#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/routine/AsyncOperation.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Lifetime.h"

namespace baize::engine {

class Component;
class Routine;
class RoutineScheduler;

namespace detail {

enum class WaitKind { None, Frame, Scaled, Real, Until, While, Routine, Async, EndOfFrame };

// Shared between the scheduler and the handles; outlives the coroutine frame.
struct RoutineState {
    std::coroutine_handle<> handle;
    RoutineScheduler* scheduler = nullptr;
    LifetimeWatch owner;
    bool hasOwner = false;
    Component* ownerComponent = nullptr;
    WaitKind wait = WaitKind::None;
    std::int64_t waitFrame = 0;
    // EndOfFrame: the end-of-frame pass that resumes it.
    std::int64_t waitPass = 0;
    double due = 0.0;
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> awaited;
    std::shared_ptr<AsyncOperation> operation;
    // Routines started by co_await on a Routine: they stop with this one.
    std::vector<std::shared_ptr<RoutineState>> nested;
    // Routines waiting for this one: resumed in the same frame when it finishes.
    std::vector<std::weak_ptr<RoutineState>> waiters;
    std::weak_ptr<RoutineState> self;
    bool running = false;
    bool done = false;
    bool stopRequested = false;
};

struct Suspend {
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

}  // namespace detail

// Handle of a started routine: query it, stop it, or co_await it from another routine.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsRunning() const { return state_ && !state_->done; }
    // Finished or stopped.
    bool IsDone() const { return state_ && state_->done; }
    // Stops it: the coroutine frame is destroyed now, or when it next suspends if it is the
    // one running. Routines waiting on it go on.
    void Stop() const;
    explicit operator bool() const { return state_ != nullptr; }

private:
    friend class RoutineScheduler;
    friend class Routine;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state)
        : state_(std::move(state)) {}
    std::shared_ptr<detail::RoutineState> state_;
};

// Return type of a frame routine (a C++20 coroutine):
//   Routine Blink() { while (true) { Toggle(); co_await WaitSeconds{0.5}; } }
// Nothing runs until it is started (Component::StartRoutine or RoutineScheduler::Start),
// which runs it synchronously up to its first wait.
class Routine {
public:
    struct promise_type {
        detail::RoutineState* state = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        detail::Suspend await_transform(NextFrame);
        detail::Suspend await_transform(WaitSeconds wait);
        detail::Suspend await_transform(WaitRealSeconds wait);
        detail::Suspend await_transform(WaitForEndOfFrame wait);
        detail::Suspend await_transform(WaitUntil wait);
        detail::Suspend await_transform(WaitWhile wait);
        detail::Suspend await_transform(const RoutineHandle& other);
        // Starts the nested routine (with this routine's owner) and waits for its end.
        detail::Suspend await_transform(Routine nested);
        detail::Suspend await_transform(std::shared_ptr<AsyncOperation> operation);
    };

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

private:
    friend class RoutineScheduler;
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace baize::engine
