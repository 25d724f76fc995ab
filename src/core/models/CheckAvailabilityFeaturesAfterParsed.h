#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "core/models/FeatureType.h"
#include "engine/event/Connection.h"

namespace baize::core {

class FeaturesAvailabilityModel;
class FeaturesParsedSignal;

// Shows its own object exactly while the feature's availability differs from `invert`, and
// follows every later parse of the switches (also while the object is hidden).
class CheckAvailabilityFeaturesAfterParsed
    : public engine::Cloneable<CheckAvailabilityFeaturesAfterParsed, common::InjectedBehaviour> {
public:
    CheckAvailabilityFeaturesAfterParsed() = default;
    CheckAvailabilityFeaturesAfterParsed(const CheckAvailabilityFeaturesAfterParsed& other)
        : Cloneable(other), feature(other.feature), invert(other.invert) {}

    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::FeaturesAvailabilityModel> FeaturesAvailabilityModel;
    std::shared_ptr<core::FeaturesParsedSignal> FeaturesParsedSignal;
    // Set on the object template.
    FeatureType feature = FeatureType::PROGRESSIVE_BONUS;
    bool invert = false;

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    void UpdateVisibility();

    engine::Connection parsed_;
};

}  // namespace baize::core
