#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "common/time/IRoutineRunner.h"
#include "engine/scene/Ref.h"

namespace baize::inject {
class Injector;
}

namespace baize::common {

// The empty component on the root context's view object that the runner's routines run on.
class RoutineRunnerBehaviour : public engine::Cloneable<RoutineRunnerBehaviour, InjectedBehaviour> {
public:
    bool RequiresContext() const override { return false; }
};

// Routines started here live as long as the root context's view object, independent of the
// caller's scene objects.
class RoutineRunner : public IRoutineRunner {
public:
    // contextView: the object of the injecting context's view.
    void Inject(inject::Injector& injector);

    // Adds the behaviour to the view object; once, before any routine is started.
    void Init() override;
    // std::logic_error before Init.
    engine::RoutineHandle StartRoutine(engine::Routine routine) override;

    engine::Ref<engine::SceneObject> contextView;

private:
    engine::Ref<RoutineRunnerBehaviour> behaviour_;
};

}  // namespace baize::common
