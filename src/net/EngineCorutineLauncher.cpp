/*
 * Wraps steps, timers and one-shot calls in coroutines that a frame scheduler resumes. Start,
 * Every and After pass their routine through Launch, which refuses it or ties it to the owner, and
 * keep a copy of the handle so the destructor can stop it. Retired objects gather in a list that a
 * one-frame routine empties on the next frame, or the destructor if that routine never runs.
 */
#include "net/EngineCorutineLauncher.h"

#include <algorithm>

#include "engine/scene/Component.h"

namespace baize::net {

namespace {

constexpr double kEpsilon = 1e-9;  // scripted frame times add up with rounding error

engine::Routine StepRoutine(const engine::RoutineScheduler& scheduler,
                            ICorutineLauncher::Step step) {
    // Carried from one resume to the next: clock readings of 10.0, 10.1 and 10.3 give steps of 0.1
    // and 0.2.
    double last = scheduler.RealNow();
    for (;;) {
        co_await engine::NextFrame{};
        const double now = scheduler.RealNow();
        const double dt = now - last;
        last = now;
        if (!step(dt)) {
            co_return;
        }
    }
}

engine::Routine TimerRoutine(const engine::RoutineScheduler& scheduler, std::function<void()> fn,
                             double due, double interval) {
    for (;;) {
        co_await engine::WaitRealSeconds{std::max(due - scheduler.RealNow(), 0.0)};
        fn();
        if (interval <= 0.0) {
            co_return;
        }
        // Counting from the planned time keeps small delays from adding up: with interval 1, a
        // call due at 5.0 that runs at 5.02 is next due at 6.0. If it runs at 7.5, 6.0 is already
        // past and the next call is due at 8.5.
        due += interval;
        const double now = scheduler.RealNow();
        if (due + kEpsilon < now) {
            due = now + interval;  // a long frame does not burst
        }
    }
}

}  // namespace

// Holds a plain pointer, so the launcher's destructor has to stop it through releaser_ before the
// members go.
engine::Routine ReleaseNextFrame(EngineCorutineLauncher* self) {
    co_await engine::NextFrame{};
    self->ReleaseRetired();
}

EngineCorutineLauncher::EngineCorutineLauncher(engine::RoutineScheduler& scheduler)
    : scheduler_(scheduler) {}

EngineCorutineLauncher::EngineCorutineLauncher(engine::RoutineScheduler& scheduler,
                                               engine::Component& owner)
    : scheduler_(scheduler), owner_(&owner), ownerAlive_(owner.Watch()) {}

EngineCorutineLauncher::~EngineCorutineLauncher() {
    // What the released objects retire or start from here on must not outlive this.
    closing_ = true;
    releaser_.Stop();
    for (auto& r : routines_) {
        r.Stop();
    }
    routines_.clear();
    // Launch now refuses everything, so an object retired by a destructor only joins the list, and
    // the loop inside picks it up.
    ReleaseRetired();
}

engine::RoutineHandle EngineCorutineLauncher::Launch(engine::Routine routine) {
    if (closing_) {
        return {};
    }
    if (owner_ == nullptr) {
        return scheduler_.Start(std::move(routine));
    }
    // owner_ is not cleared when the component dies, so the watch has to be asked before the
    // pointer is used below.
    if (!ownerAlive_.Alive()) {
        return {};
    }
    return scheduler_.Start(std::move(routine), *owner_);
}

ICorutineLauncher::Handle EngineCorutineLauncher::Start(Step step) {
    // Drops finished handles, so the list does not grow with every routine ever started. Some may
    // linger until the next start, which is why ActiveCount filters them.
    std::erase_if(routines_, [](const engine::RoutineHandle& r) { return !r.IsRunning(); });
    auto handle = Launch(StepRoutine(scheduler_, std::move(step)));
    routines_.push_back(handle);
    return Handle(std::move(handle));
}

ICorutineLauncher::Handle EngineCorutineLauncher::Every(double interval, std::function<void()> fn,
                                                        double firstDelay) {
    std::erase_if(routines_, [](const engine::RoutineHandle& r) { return !r.IsRunning(); });
    auto handle = Launch(TimerRoutine(scheduler_, std::move(fn), Now() + std::max(firstDelay, 0.0),
                                      std::max(interval, 0.0)));
    routines_.push_back(handle);
    return Handle(std::move(handle));
}

ICorutineLauncher::Handle EngineCorutineLauncher::After(double delay, std::function<void()> fn) {
    std::erase_if(routines_, [](const engine::RoutineHandle& r) { return !r.IsRunning(); });
    auto handle =
        Launch(TimerRoutine(scheduler_, std::move(fn), Now() + std::max(delay, 0.0), 0.0));
    routines_.push_back(handle);
    return Handle(std::move(handle));
}

void EngineCorutineLauncher::Retire(std::shared_ptr<void> object) {
    if (!object) {
        return;
    }
    retired_.push_back(std::move(object));
    // Without a running frame loop (owner gone) they wait for this launcher's end.
    if (!releaser_.IsRunning()) {
        // One release routine serves all objects retired before it runs.
        releaser_ = Launch(ReleaseNextFrame(this));
    }
}

void EngineCorutineLauncher::ReleaseRetired() {
    while (!retired_.empty()) {
        auto dead = std::move(retired_);
        retired_.clear();
        dead.clear();  // destructors may retire more
    }
}

std::size_t EngineCorutineLauncher::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(),
                      [](const engine::RoutineHandle& r) { return r.IsRunning(); }));
}

}  // namespace baize::net
