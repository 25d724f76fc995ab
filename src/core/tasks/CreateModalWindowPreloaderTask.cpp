#include "core/tasks/CreateModalWindowPreloaderTask.h"

#include "common/spawn/SceneObjectHelper.h"
#include "core/root/RootContext.h"
#include "core/root/RootContextView.h"
#include "engine/loop/Engine.h"
#include "engine/routine/Waits.h"
#include "inject/Injector.h"

namespace baize::core {

void CreateModalWindowPreloaderTask::Inject(inject::Injector& injector) {
    AbstractTemplatePreloaderTask::Inject(injector);
    Injector = injector.Get<inject::Injector>();
    rootContext = injector.Get<RootContext>();
}

engine::Routine CreateModalWindowPreloaderTask::TaskRoutine() {
    co_await LoadTemplate(kTemplate);
    if (CompleteIfMissing()) {
        co_return;
    }
    co_await engine::NextFrame{};
    Guarded([this] {
        auto& copy = Engine->GetScene().Instantiate(*Asset());
        copy.SetParent(&rootContext->RootView().Object(), true);
        common::SceneObjectHelper::BindInstances(copy);
    });
    OnTaskDone();
    co_await engine::NextFrame{};
}

}  // namespace baize::core
