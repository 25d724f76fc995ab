#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace baize::net {

// Runs the library's frame routines and timers from the game's frame loop (or a test's scripted
// clock): every Update(now) is one frame. Main thread only. Time is in seconds, unscaled.
// It must outlive every connection object that runs on it.
class RoutineRunner {
public:
    // One frame step of a routine; dt is the duration of the last frame. Returns false to end.
    using Step = std::function<bool(double dt)>;

    class Handle {
    public:
        Handle() = default;
        void Stop() {
            if (alive_) {
                *alive_ = false;
            }
        }
        bool Running() const { return alive_ && *alive_; }

    private:
        friend class RoutineRunner;
        explicit Handle(std::shared_ptr<bool> alive) : alive_(std::move(alive)) {}
        std::shared_ptr<bool> alive_;
    };

    RoutineRunner() = default;
    explicit RoutineRunner(double startTime) : now_(startTime), previous_(startTime) {}
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Starts at the next frame, then runs once per frame.
    Handle Start(Step step);
    // First call `firstDelay` from now (0: next frame), then every `interval`.
    Handle Every(double interval, std::function<void()> fn, double firstDelay);
    Handle Every(double interval, std::function<void()> fn) {
        return Every(interval, fn, interval);
    }
    // One call `delay` from now (0: next frame).
    Handle After(double delay, std::function<void()> fn);

    // Keeps an object alive until the current frame's routines have returned: layers replaced
    // inside their own callbacks are released here, never under their own feet.
    void Retire(std::shared_ptr<void> object);

    void Update(double now);
    double Now() const { return now_; }
    std::size_t ActiveCount() const;

private:
    struct Task {
        std::shared_ptr<bool> alive;
        Step step;
        double due;       // first run time (frame routines: -inf)
        double interval;  // timers only; < 0 for frame routines, 0 for one-shot timers
        bool started;
    };
    Handle Add(Task task);
    void ReleaseRetired();

    double now_ = 0.0;
    double previous_ = 0.0;
    bool updating_ = false;
    std::vector<Task> tasks_;
    std::vector<Task> pending_;
    std::vector<std::shared_ptr<void>> retired_;
};

}  // namespace baize::net
