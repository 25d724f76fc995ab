/*
 * Loads the global rankings template, waits a frame, then instantiates it with its sub-templates
 * and deactivates the copy. A missing template ends the routine before anything is created.
 */
#include "core/tasks/CreateRankingsPreloaderTask.h"

#include "common/spawn/SceneObjectHelper.h"
#include "core/tasks/TaskSteps.h"
#include "engine/loop/Engine.h"
#include "engine/routine/Waits.h"
#include "inject/Injector.h"

namespace baize::core {

void CreateRankingsPreloaderTask::Inject(inject::Injector& injector) {
    AbstractTemplatePreloaderTask::Inject(injector);
    Injector = injector.Get<inject::Injector>();
}

engine::Routine CreateRankingsPreloaderTask::TaskRoutine() {
    co_await LoadTemplate(kTemplate);
    if (CompleteIfMissing()) {
        co_return;
    }
    // Keeps the instantiation out of the frame in which the load finished.
    co_await engine::NextFrame{};
    Guarded([this] {
        auto& copy = common::SceneObjectHelper::InstantiateWithSubTemplates(*Asset(), *Injector);
        copy.SetActive(false);
    });
    OnTaskDone();
    co_await engine::NextFrame{};
}

}  // namespace baize::core
