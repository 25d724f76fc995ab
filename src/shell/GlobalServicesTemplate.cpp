#include "shell/GlobalServicesTemplate.h"

#include "common/pool/PoolGlobal.h"
#include "common/spawn/DynamicBinder.h"
#include "core/tasks/CreateGlobalServicesPreloaderTask.h"
#include "engine/template/TemplateRegistry.h"
#include "shell/sound/SoundSystem.h"
#include "shell/transitions/SceneAnimationManager.h"

namespace baize::shell {

void GlobalServicesTemplate::Register(engine::TemplateRegistry& templates) {
    templates.Register(core::CreateGlobalServicesPreloaderTask::kTemplate,
                       [](engine::SceneObject& root) {
                           // Pools are added by the features whose objects they hold.
                           root.AddComponent<common::PoolGlobal>();
                           root.AddComponent<SoundSystem>();
                           root.AddComponent<common::DynamicBinder>().BindAcrossContexts = true;
                           root.AddComponent<SceneAnimationManager>();
                       });
}

}  // namespace baize::shell
