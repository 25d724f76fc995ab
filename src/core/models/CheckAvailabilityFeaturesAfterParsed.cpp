/*
 * Keeps its object's visibility in step with a feature switch, from OnStart until OnEnd
 * disconnects the listener.
 */
#include "core/models/CheckAvailabilityFeaturesAfterParsed.h"

#include "core/models/FeaturesAvailabilityModel.h"
#include "core/signals/ParsedResultSignals.h"
#include "engine/scene/SceneObject.h"
#include "inject/Injector.h"

namespace baize::core {

void CheckAvailabilityFeaturesAfterParsed::Inject(inject::Injector& injector) {
    FeaturesAvailabilityModel = injector.Get<core::FeaturesAvailabilityModel>();
    FeaturesParsedSignal = injector.Get<core::FeaturesParsedSignal>();
}

void CheckAvailabilityFeaturesAfterParsed::OnStart() {
    if (FeaturesParsedSignal) {
        parsed_ = FeaturesParsedSignal->AddListener([this] { UpdateVisibility(); });
    }
    // Applies the current state at once, since the switches may have been parsed before this
    // listener existed.
    UpdateVisibility();
}

void CheckAvailabilityFeaturesAfterParsed::OnEnd() {
    parsed_.Disconnect();
}

void CheckAvailabilityFeaturesAfterParsed::UpdateVisibility() {
    const bool available =
        FeaturesAvailabilityModel && FeaturesAvailabilityModel->IsFeatureAvailable(feature);
    // With invert set, an available feature hides the object. A missing model counts as
    // unavailable, so invert then shows it.
    Object().SetActive(available != invert);
}

}  // namespace baize::core
