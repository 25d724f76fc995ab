/*
 * Empties the spawner on the same object unless the feature is reported as available; otherwise
 * the spawner keeps its template. Apply has to run before the spawner spawns.
 */
#include "shell/layout/AvaliabilityFeatureDisableInitializer.h"

#include "common/spawn/TemplateSpawner.h"
#include "core/models/FeaturesAvailabilityModel.h"
#include "inject/Injector.h"
#include "shell/layout/TemplateError.h"

namespace baize::shell {

void AvaliabilityFeatureDisableInitializer::Inject(inject::Injector& injector) {
    FeaturesAvailabilityModel = injector.Get<core::FeaturesAvailabilityModel>();
}

void AvaliabilityFeatureDisableInitializer::Apply() {
    auto* spawner = GetComponent<common::TemplateSpawner>();
    if (!spawner) {
        LogTemplateError("AvaliabilityFeatureDisableInitializer", Object(), "no template spawner");
        return;
    }
    // A missing model counts as a feature that is switched off, so Inject must come before Apply.
    if (!FeaturesAvailabilityModel || !FeaturesAvailabilityModel->IsFeatureAvailable(feature)) {
        spawner->SetTemplateToInstantiate(nullptr);
    }
}

}  // namespace baize::shell
