/*
 * Finds the icon of a spawned button, sets its picture, then its toggle. The search comes first
 * and its failure ends the method, so neither is touched.
 */
#include "shell/layout/SideButtonInitializer.h"

#include <stdexcept>

#include "common/spawn/SceneObjectHelper.h"
#include "core/assets/Asset.h"
#include "core/assets/BilliardsAssetManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "inject/Injector.h"
#include "shell/layout/TemplateError.h"

namespace baize::shell {

void SideButtonInitializer::Inject(inject::Injector& injector) {
    BilliardsAssetManager = injector.Get<core::BilliardsAssetManager>();
}

void SideButtonInitializer::Initialize(engine::SceneObject& spawnedObject) {
    engine::SceneObject* icon = nullptr;
    // A missing child arrives as std::out_of_range; catching it here keeps it from reaching the
    // caller.
    try {
        icon = &common::SceneObjectHelper::FindInChildren(spawnedObject, "Icon");
    } catch (const std::out_of_range&) {
        LogTemplateError("SideButtonInitializer", spawnedObject, "no active \"Icon\" below it");
        return;
    }
    if (auto* image = icon->GetComponent<engine::Image>()) {
        if (!Icon.empty()) {
            image->SetSprite(Icon);
        }
        // Comes second so that iconName overrides Icon, even when its lookup fails: the picture
        // set from Icon is not kept as a fallback.
        if (!iconName.empty()) {
            const bool found = BilliardsAssetManager &&
                               BilliardsAssetManager->GetByName<core::SpriteAsset>(iconName);
            image->SetSprite(found ? iconName : std::string());
        }
    }
    // Runs even if the icon has no image.
    if (auto* toggle = spawnedObject.GetComponentInChildren<engine::Toggle>(false)) {
        toggle->SetIsOn(isOn);
    }
}

}  // namespace baize::shell
