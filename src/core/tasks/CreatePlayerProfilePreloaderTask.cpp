#include "core/tasks/CreatePlayerProfilePreloaderTask.h"

#include "common/spawn/SceneObjectHelper.h"
#include "core/tasks/TaskSteps.h"
#include "engine/loop/Engine.h"
#include "engine/routine/Waits.h"
#include "inject/Injector.h"

namespace baize::core {

void CreatePlayerProfilePreloaderTask::Inject(inject::Injector& injector) {
    AbstractTemplatePreloaderTask::Inject(injector);
    Injector = injector.Get<inject::Injector>();
}

engine::Routine CreatePlayerProfilePreloaderTask::TaskRoutine() {
    co_await LoadTemplate(kTemplate);
    if (CompleteIfMissing()) {
        co_return;
    }
    co_await engine::NextFrame{};
    Guarded([this] {
        auto& copy = Engine->GetScene().Instantiate(*Asset());
        common::SceneObjectHelper::BindInstances(copy);
        common::SceneObjectHelper::InjectAndSpawnSubTemplates(copy, *Injector);
        Injector->BindValue<engine::SceneObject>(copy, inject::Scope::CrossContext,
                                                 "PlayerProfile");
        TaskSteps::HideFromNextFrame(*Engine, copy);
    });
    OnTaskDone();
    co_await engine::NextFrame{};
}

}  // namespace baize::core
