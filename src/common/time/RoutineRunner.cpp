/*
 * Gives code without a scene object somewhere to run routines. Inject notes the context's view
 * object, Init puts a behaviour on it, and StartRoutine hands each routine to that behaviour, so
 * the calls must come in this order.
 */
#include "common/time/RoutineRunner.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "inject/Context.h"
#include "inject/ContextView.h"
#include "inject/Injector.h"

namespace baize::common {

void RoutineRunner::Inject(inject::Injector& injector) {
    auto context = injector.TryGet<inject::Context>();
    if (context && context->View()) {
        // A view that isn't a component leaves contextView as it was, and Init reports an error if
        // that is empty.
        if (auto* view = dynamic_cast<engine::Component*>(context->View())) {
            contextView = engine::Ref<engine::SceneObject>(view->Object());
        }
    }
}

void RoutineRunner::Init() {
    engine::SceneObject* view = contextView.Get();
    if (!view) {
        engine::Log::Error("RoutineRunner.Init without a context view object");
        return;
    }
    // A repeated Init keeps the behaviour already there, along with the routines running on it.
    if (!behaviour_) {
        behaviour_ =
            engine::Ref<RoutineRunnerBehaviour>(view->AddComponent<RoutineRunnerBehaviour>());
    }
}

engine::RoutineHandle RoutineRunner::StartRoutine(engine::Routine routine) {
    RoutineRunnerBehaviour* behaviour = behaviour_.Get();
    if (!behaviour) {
        throw std::logic_error("RoutineRunner.StartRoutine before Init");
    }
    return behaviour->StartRoutine(std::move(routine));
}

}  // namespace baize::common
