#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/routine/Routine.h"

namespace baize::net {

// What the library's layers need from the game's frame loop: frame routines, repeating and
// one-shot timers in real (unscaled) seconds, the current real time, and a deferred release of
// objects retired inside their own callbacks. Main thread only. It must outlive every connection
// object that runs on it; when it is owned by a shared_ptr, the client keeps it alive for that.
class ICorutineLauncher : public std::enable_shared_from_this<ICorutineLauncher> {
public:
    // One frame step of a routine; dt is the duration of the last frame. Returns false to end.
    using Step = std::function<bool(double dt)>;

    class Handle {
    public:
        Handle() = default;
        explicit Handle(engine::RoutineHandle routine) : routine_(std::move(routine)) {}
        void Stop() { routine_.Stop(); }
        bool Running() const { return routine_.IsRunning(); }

    private:
        engine::RoutineHandle routine_;
    };

    virtual ~ICorutineLauncher() = default;

    // Starts at the next frame, then runs once per frame.
    virtual Handle Start(Step step) = 0;
    // First call `firstDelay` from now (0: next frame), then every `interval`; a long frame
    // runs it once, not once per missed interval. An interval of 0 calls it once.
    virtual Handle Every(double interval, std::function<void()> fn, double firstDelay) = 0;
    Handle Every(double interval, std::function<void()> fn) {
        return Every(interval, std::move(fn), interval);
    }
    // One call `delay` from now (0: next frame).
    virtual Handle After(double delay, std::function<void()> fn) = 0;

    // Keeps an object alive until the routines of the current frame have returned: layers
    // replaced inside their own callbacks are released later, never under their own feet.
    virtual void Retire(std::shared_ptr<void> object) = 0;

    // Real seconds at the current frame.
    virtual double Now() const = 0;
};

}  // namespace baize::net
