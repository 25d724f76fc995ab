/*
 * Runs steps and timers as tasks whose alive flag is shared with the caller's handle, so stopping
 * only clears the flag. Start, Every and After differ in due time, interval and return value, and
 * Add puts their tasks in a pending list. Update takes the pending tasks in, runs those that are
 * due, erases the dead ones and then frees the retired objects.
 */
#include "net/RoutineRunner.h"

#include <algorithm>
#include <limits>

namespace baize::net {

namespace {
constexpr double kEpsilon = 1e-9;  // scripted frame times add up with rounding error
}

RoutineRunner::~RoutineRunner() {
    // Flags are cleared before tasks are destroyed, so handles that outlive the runner report that
    // they no longer run.
    for (auto& t : tasks_) {
        *t.alive = false;
    }
    for (auto& t : pending_) {
        *t.alive = false;
    }
    tasks_.clear();
    pending_.clear();
    ReleaseRetired();
}

void RoutineRunner::ReleaseRetired() {
    while (!retired_.empty()) {
        auto dead = std::move(retired_);
        retired_.clear();
        dead.clear();  // destructors may retire more
    }
}

RoutineRunner::Handle RoutineRunner::Add(Task task) {
    Handle handle(task.alive);
    pending_.push_back(std::move(task));
    return handle;
}

RoutineRunner::Handle RoutineRunner::Start(Step step) {
    // The negative interval marks a frame routine: Update then skips the due test and runs it each
    // frame.
    return Add(Task{std::make_shared<bool>(true), std::move(step),
                    -std::numeric_limits<double>::infinity(), -1.0, false});
}

RoutineRunner::Handle RoutineRunner::Every(double interval, std::function<void()> fn,
                                           double firstDelay) {
    // Without the clamp a negative interval would turn the timer into a frame routine.
    interval = std::max(interval, 0.0);
    return Add(Task{std::make_shared<bool>(true),
                    [fn = std::move(fn)](double) {
                        fn();
                        return true;
                    },
                    now_ + std::max(firstDelay, 0.0), interval, false});
}

RoutineRunner::Handle RoutineRunner::After(double delay, std::function<void()> fn) {
    return Add(Task{std::make_shared<bool>(true),
                    [fn = std::move(fn)](double) {
                        fn();
                        return false;
                    },
                    now_ + std::max(delay, 0.0), 0.0, false});
}

void RoutineRunner::Retire(std::shared_ptr<void> object) {
    if (object) {
        retired_.push_back(std::move(object));
    }
}

std::size_t RoutineRunner::ActiveCount() const {
    std::size_t n = 0;
    for (const auto& t : tasks_) {
        n += *t.alive ? 1 : 0;
    }
    for (const auto& t : pending_) {
        n += *t.alive ? 1 : 0;
    }
    return n;
}

void RoutineRunner::Update(double now) {
    if (updating_) {
        return;
    }
    updating_ = true;
    previous_ = now_;
    // Time never runs backwards: an Update(5) after Update(7) keeps now_ at 7 and gives a dt of 0.
    now_ = std::max(now, now_);
    const double dt = now_ - previous_;
    // Work added during this frame starts on the next one.
    for (auto& t : pending_) {
        tasks_.push_back(std::move(t));
    }
    pending_.clear();
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Task& t = tasks_[i];
        if (!*t.alive) {
            continue;
        }
        const bool timer = t.interval >= 0.0;
        if (timer && now_ + kEpsilon < t.due) {
            continue;
        }
        auto alive = t.alive;
        auto step = t.step;  // the task list may grow while the step runs
        const bool keep = step(dt);
        // The step may have stopped its own handle; its return value no longer matters then.
        if (!*alive) {
            continue;
        }
        Task& again = tasks_[i];
        if (!keep || (timer && again.interval == 0.0)) {
            *again.alive = false;
        } else if (timer) {
            // With interval 1, a call due at 2 that runs at 2.1 is next due at 3; if it runs at
            // 4.5, it is next due at 5.5.
            again.due += again.interval;
            if (again.due + kEpsilon < now_) {
                again.due = now_ + again.interval;  // a long frame does not burst
            }
        }
    }
    tasks_.erase(
        std::remove_if(tasks_.begin(), tasks_.end(), [](const Task& t) { return !*t.alive; }),
        tasks_.end());
    // Still under updating_, so an Update called from a destructor returns at once.
    ReleaseRetired();
    updating_ = false;
}

}  // namespace baize::net
