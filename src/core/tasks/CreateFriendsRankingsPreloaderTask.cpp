/*
 * Instantiates the friends rankings template together with its sub-templates and deactivates the
 * copy in the same step. TaskRoutine is no coroutine itself: it returns the routine of
 * CreateFromTemplate, whose callback needs the injector stored by Inject.
 */
#include "core/tasks/CreateFriendsRankingsPreloaderTask.h"

#include "common/spawn/SceneObjectHelper.h"
#include "core/tasks/TaskSteps.h"
#include "engine/loop/Engine.h"
#include "inject/Injector.h"

namespace baize::core {

void CreateFriendsRankingsPreloaderTask::Inject(inject::Injector& injector) {
    AbstractTemplatePreloaderTask::Inject(injector);
    Injector = injector.Get<inject::Injector>();
}

engine::Routine CreateFriendsRankingsPreloaderTask::TaskRoutine() {
    return CreateFromTemplate(kTemplate, [this](const engine::ObjectTemplate& asset) {
        auto& copy = common::SceneObjectHelper::InstantiateWithSubTemplates(asset, *Injector);
        copy.SetActive(false);
    });
}

}  // namespace baize::core
