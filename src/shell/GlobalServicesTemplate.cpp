/*
 * Registers two templates, each a function that fills in a root object: a base pool, and the
 * global services object that refers to it. The services template looks the pool up by its key
 * only when it runs, so the pool's registration has to be in place by then.
 */
#include "shell/GlobalServicesTemplate.h"

#include "common/pool/Pool.h"
#include "common/pool/PoolGlobal.h"
#include "common/spawn/DynamicBinder.h"
#include "core/tasks/CreateGlobalServicesPreloaderTask.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "shell/back/AndroidBackButtonController.h"
#include "shell/localnotifications/AppFocusNotifier.h"
#include "shell/sound/SoundSystem.h"
#include "shell/transitions/SceneAnimationManager.h"

namespace baize::shell {

void GlobalServicesTemplate::Register(engine::TemplateRegistry& templates) {
    templates.Register(kBasePool, [](engine::SceneObject& root) {
        engine::SceneObject& holder = root.GetScene().CreateObject("Holder", &root);
        // Switched off before the pool component gets its reference, so the pool is never handed
        // an active holder.
        holder.SetActive(false);
        root.AddComponent<common::Pool>().pooledObjectsHolder =
            engine::Ref<engine::SceneObject>(holder);
    });
    // The function keeps a reference to the registry, not a copy, so the registry must still exist
    // whenever this template is built.
    templates.Register(core::CreateGlobalServicesPreloaderTask::kTemplate,
                       [&templates](engine::SceneObject& root) {
                           // Pools are added by the features whose objects they hold.
                           root.AddComponent<common::PoolGlobal>().basePoolTemplate =
                               templates.Find(kBasePool);
                           root.AddComponent<SoundSystem>();
                           // The binder sits on the same object as the sound system, which has to
                           // be reachable from other contexts too.
                           root.AddComponent<common::DynamicBinder>().BindAcrossContexts = true;
                           root.AddComponent<SceneAnimationManager>();
                           root.AddComponent<AndroidBackButtonController>();
                           // Focus changes plan and clear the reminders.
                           root.AddComponent<AppFocusNotifier>();
                       });
}

}  // namespace baize::shell
