/*
 * Instantiates the global services template, injects and binds the copy, then prepares the object
 * pools found in it. The work is spread over several frames, and the task reports completion after
 * both pool routines have been awaited.
 */
#include "core/tasks/CreateGlobalServicesPreloaderTask.h"

#include "common/pool/PoolGlobal.h"
#include "common/spawn/SceneObjectHelper.h"
#include "common/time/IRoutineRunner.h"
#include "core/tasks/TaskSteps.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/routine/Waits.h"
#include "inject/Injector.h"

namespace baize::core {

void CreateGlobalServicesPreloaderTask::Inject(inject::Injector& injector) {
    AbstractTemplatePreloaderTask::Inject(injector);
    Injector = injector.Get<inject::Injector>();
}

engine::Routine CreateGlobalServicesPreloaderTask::TaskRoutine() {
    co_await LoadTemplate(kTemplate);
    if (CompleteIfMissing()) {
        co_return;
    }
    co_await engine::NextFrame{};
    // Declared outside the guarded step so that the pools found there are still at hand after the
    // next wait.
    engine::Ref<common::PoolGlobal> pools;
    Guarded([this, &pools] {
        auto& copy = Engine->GetScene().Instantiate(*Asset());
        copy.SetLocalPosition({0.0f, 0.0f, 0.0f});
        common::SceneObjectHelper::InjectAndSpawnSubTemplates(copy, *Injector);
        common::SceneObjectHelper::BindInstances(copy);
        pools = copy.GetComponentInChildren<common::PoolGlobal>(false);
    });
    co_await engine::NextFrame{};
    if (pools) {
        engine::RoutineHandle created;
        Guarded([this, &pools, &created] {
            created = RoutineRunner->StartRoutine(pools->PreCreatePool());
        });
        // The pools must exist before they can be filled, so the second routine starts after this
        // one has ended.
        co_await created;
        engine::RoutineHandle filled;
        Guarded([this, &pools, &filled] {
            // Tested again because frames may have passed during the wait; if the pools are gone,
            // nothing is started.
            if (pools) {
                filled = RoutineRunner->StartRoutine(pools->PrecreateObjectsFromPool());
            }
        });
        co_await filled;
    } else {
        engine::Log::Warning("Loader task: no global pools in ", kTemplate);
    }
    OnTaskDone();
    co_await engine::NextFrame{};
}

}  // namespace baize::core
