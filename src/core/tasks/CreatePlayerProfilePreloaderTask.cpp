/*
 * Instantiates the profile template, binds its instances, spawns its sub-templates and publishes
 * the copy under a name. The injector stored by Inject serves both the spawning and the named
 * binding.
 */
#include "core/tasks/CreatePlayerProfilePreloaderTask.h"

#include "common/spawn/SceneObjectHelper.h"
#include "core/tasks/TaskSteps.h"
#include "engine/loop/Engine.h"
#include "inject/Injector.h"

namespace baize::core {

void CreatePlayerProfilePreloaderTask::Inject(inject::Injector& injector) {
    AbstractTemplatePreloaderTask::Inject(injector);
    Injector = injector.Get<inject::Injector>();
}

engine::Routine CreatePlayerProfilePreloaderTask::TaskRoutine() {
    return CreateFromTemplate(kTemplate, [this](const engine::ObjectTemplate& asset) {
        auto& copy = Engine->GetScene().Instantiate(asset);
        common::SceneObjectHelper::BindInstances(copy);
        common::SceneObjectHelper::InjectAndSpawnSubTemplates(copy, *Injector);
        Injector->BindValue<engine::SceneObject>(copy, inject::Scope::CrossContext,
                                                 "PlayerProfile");
        // Comes last and defers the deactivation, so the copy is not switched off while it is
        // being bound and filled.
        TaskSteps::HideFromNextFrame(*Engine, copy);
    });
}

}  // namespace baize::core
