#include "core/tasks/CreateTopBarPreloaderTask.h"

#include "common/spawn/SceneObjectHelper.h"
#include "core/tasks/TaskSteps.h"
#include "engine/loop/Engine.h"
#include "engine/routine/Waits.h"
#include "inject/Injector.h"

namespace baize::core {

void CreateTopBarPreloaderTask::Inject(inject::Injector& injector) {
    AbstractTemplatePreloaderTask::Inject(injector);
    Injector = injector.Get<inject::Injector>();
}

engine::Routine CreateTopBarPreloaderTask::TaskRoutine() {
    co_await LoadTemplate(kTemplate);
    if (CompleteIfMissing()) {
        co_return;
    }
    co_await engine::NextFrame{};
    Guarded([this] {
        auto& copy = Engine->GetScene().Instantiate(*Asset());
        // Far outside the view until the window stack moves it in.
        copy.SetLocalPosition({10000.0f, 10000.0f, 0.0f});
        common::SceneObjectHelper::BindInstances(copy);
        common::SceneObjectHelper::InjectAndSpawnSubTemplates(copy, *Injector);
    });
    OnTaskDone();
    co_await engine::NextFrame{};
}

}  // namespace baize::core
