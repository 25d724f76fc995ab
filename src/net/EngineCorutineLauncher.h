#pragma once

#include <memory>
#include <vector>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Lifetime.h"
#include "net/ICorutineLauncher.h"

namespace baize::engine {
class Component;
}

namespace baize::net {

// Runs the library's routines as engine frame routines on unscaled time. The scheduler must
// outlive the routines' use of Now(); the handles stay safe after it is gone.
class EngineCorutineLauncher : public ICorutineLauncher {
public:
    explicit EngineCorutineLauncher(engine::RoutineScheduler& scheduler);
    // The routines belong to the component: they stop when it is destroyed or its object is
    // deactivated, and nothing new starts after it is gone.
    EngineCorutineLauncher(engine::RoutineScheduler& scheduler, engine::Component& owner);
    EngineCorutineLauncher(const EngineCorutineLauncher&) = delete;
    EngineCorutineLauncher& operator=(const EngineCorutineLauncher&) = delete;
    // Stops its routines and releases what was retired.
    ~EngineCorutineLauncher() override;

    Handle Start(Step step) override;
    Handle Every(double interval, std::function<void()> fn, double firstDelay) override;
    using ICorutineLauncher::Every;
    Handle After(double delay, std::function<void()> fn) override;
    void Retire(std::shared_ptr<void> object) override;
    double Now() const override { return scheduler_.RealNow(); }

    // Routines started here and still running (the release of retired objects not counted).
    std::size_t ActiveCount() const;

private:
    engine::RoutineHandle Launch(engine::Routine routine);
    void ReleaseRetired();
    friend engine::Routine ReleaseNextFrame(EngineCorutineLauncher* self);

    engine::RoutineScheduler& scheduler_;
    engine::Component* owner_ = nullptr;
    engine::LifetimeWatch ownerAlive_;
    std::vector<engine::RoutineHandle> routines_;
    std::vector<std::shared_ptr<void>> retired_;
    engine::RoutineHandle releaser_;
    bool closing_ = false;
};

}  // namespace baize::net
