/*
 * Instantiates the top bar template, moves the copy away, then binds its instances and spawns its
 * sub-templates. The bar is kept out of sight by position and not by deactivation, so it stays
 * active.
 */
#include "core/tasks/CreateTopBarPreloaderTask.h"

#include "common/spawn/SceneObjectHelper.h"
#include "core/tasks/TaskSteps.h"
#include "engine/loop/Engine.h"
#include "inject/Injector.h"

namespace baize::core {

void CreateTopBarPreloaderTask::Inject(inject::Injector& injector) {
    AbstractTemplatePreloaderTask::Inject(injector);
    Injector = injector.Get<inject::Injector>();
}

engine::Routine CreateTopBarPreloaderTask::TaskRoutine() {
    return CreateFromTemplate(kTemplate, [this](const engine::ObjectTemplate& asset) {
        auto& copy = Engine->GetScene().Instantiate(asset);
        // Far outside the view until the window stack moves it in.
        copy.SetLocalPosition({10000.0f, 10000.0f, 0.0f});
        common::SceneObjectHelper::BindInstances(copy);
        // Runs after the move, so sub-templates are spawned with the bar already out of view.
        common::SceneObjectHelper::InjectAndSpawnSubTemplates(copy, *Injector);
    });
}

}  // namespace baize::core
