/*
 * Switches a newly spawned object on or off once, according to a named feature.
 */
#include "core/models/CheckAvailabilityFeatures.h"

#include "core/models/FeaturesAvailabilityModel.h"
#include "inject/Injector.h"

namespace baize::core {

void CheckAvailabilityFeatures::Inject(inject::Injector& injector) {
    FeaturesAvailabilityModel = injector.Get<core::FeaturesAvailabilityModel>();
}

void CheckAvailabilityFeatures::Initialize(engine::SceneObject& spawnedObject) {
    // Without a model the feature counts as unavailable, so the object is deactivated.
    const bool available =
        FeaturesAvailabilityModel && FeaturesAvailabilityModel->IsFeatureAvailable(FeatureName);
    spawnedObject.SetActive(available);
}

}  // namespace baize::core
