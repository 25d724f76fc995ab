#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"
#include "core/models/FeatureType.h"

namespace baize::core {
class FeaturesAvailabilityModel;
}

namespace baize::shell {

// A placeholder's selector: clears the spawner's template while the feature is switched off, so
// nothing is spawned.
class AvaliabilityFeatureDisableInitializer
    : public engine::Cloneable<AvaliabilityFeatureDisableInitializer, common::InjectedBehaviour>,
      public common::IBeforSpawner {
public:
    std::shared_ptr<core::FeaturesAvailabilityModel> FeaturesAvailabilityModel;
    core::FeatureType feature = core::FeatureType::PROGRESSIVE_BONUS;
    int InitializeOrder = 0;  // kept with the template; selectors run in tree order

    void Inject(inject::Injector& injector) override;
    void Apply() override;
};

}  // namespace baize::shell
