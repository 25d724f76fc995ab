/*
 * Instantiates the shop template, binds its instances, publishes the copy by name and schedules
 * its hiding. Inject must have stored the injector before the callback runs.
 */
#include "core/tasks/CreateShopPreloaderTask.h"

#include "common/spawn/SceneObjectHelper.h"
#include "core/tasks/TaskSteps.h"
#include "engine/loop/Engine.h"
#include "inject/Injector.h"

namespace baize::core {

void CreateShopPreloaderTask::Inject(inject::Injector& injector) {
    AbstractTemplatePreloaderTask::Inject(injector);
    Injector = injector.Get<inject::Injector>();
}

engine::Routine CreateShopPreloaderTask::TaskRoutine() {
    return CreateFromTemplate(kTemplate, [this](const engine::ObjectTemplate& asset) {
        auto& copy = Engine->GetScene().Instantiate(asset);
        common::SceneObjectHelper::BindInstances(copy);
        // Only the root context may inject the shop scene.
        Injector->BindValue<engine::SceneObject>(copy, inject::Scope::Local, "ShopScene");
        // The object itself stays active until the next frame; for now just its camera is switched
        // off.
        TaskSteps::HideFromNextFrame(*Engine, copy);
    });
}

}  // namespace baize::core
