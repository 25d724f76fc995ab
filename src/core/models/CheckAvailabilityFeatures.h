#pragma once

#include <memory>
#include <string>

#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"

namespace baize::core {

class FeaturesAvailabilityModel;

// Sits on a placeholder next to its spawner: the spawned object is active only while the
// feature is available at spawn time.
class CheckAvailabilityFeatures
    : public engine::Cloneable<CheckAvailabilityFeatures, common::InjectedBehaviour>,
      public common::IInitializer {
public:
    void Inject(inject::Injector& injector) override;

    int InitializeOrder() const override { return 0; }
    void Initialize(engine::SceneObject& spawnedObject) override;

    std::shared_ptr<core::FeaturesAvailabilityModel> FeaturesAvailabilityModel;
    // Set on the object template.
    std::string FeatureName;
};

}  // namespace baize::core
