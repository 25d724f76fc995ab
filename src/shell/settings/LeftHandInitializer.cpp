/*
 * Applies the left-hand switch at the moment Apply runs: one class picks the template for the
 * spawner on its object, the other flips its object's x scale. Neither listens for later changes.
 */
#include "shell/settings/LeftHandInitializer.h"

#include "engine/scene/SceneObject.h"
#include "inject/Injector.h"
#include "shell/settings/SettingsModel.h"

namespace baize::shell {

void LeftHandInitializer::Inject(inject::Injector& injector) {
    settingsModel = injector.Get<SettingsModel>();
}

void LeftHandInitializer::Apply() {
    auto* spawner = GetComponent<common::ISpawn>();
    // Without a spawner or a model, the spawner's template is left as it was.
    if (!spawner || !settingsModel) {
        return;
    }
    spawner->SetTemplateToInstantiate(settingsModel->LeftHand ? Left : Right);
}

void LeftHandRevertViewInitializer::Inject(inject::Injector& injector) {
    settingsModel = injector.Get<SettingsModel>();
}

void LeftHandRevertViewInitializer::Apply() {
    if (!settingsModel || !settingsModel->LeftHand) {
        return;
    }
    auto& object = Object();
    auto scale = object.LocalScale();
    // Negating keeps the size, so 1.5 becomes -1.5; a second Apply on the same object would flip
    // it back.
    scale.x = -scale.x;
    object.SetLocalScale(scale);
}

}  // namespace baize::shell
