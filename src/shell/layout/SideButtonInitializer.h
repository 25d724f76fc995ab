#pragma once

#include <memory>
#include <string>

#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"

namespace baize::core {
class BilliardsAssetManager;
}

namespace baize::shell {

// Configures a spawned side-menu button: the picture of its "Icon" (iconName, looked up as an
// asset, wins over Icon) and the state of its first active toggle. A button without an active
// "Icon" is a template error and is left as it is.
class SideButtonInitializer
    : public engine::Cloneable<SideButtonInitializer, common::InjectedBehaviour>,
      public common::IInitializer {
public:
    std::shared_ptr<core::BilliardsAssetManager> BilliardsAssetManager;
    bool isOn = false;
    std::string Icon;
    std::string iconName;
    int initializeOrder = 0;

    void Inject(inject::Injector& injector) override;
    int InitializeOrder() const override { return initializeOrder; }
    void Initialize(engine::SceneObject& spawnedObject) override;
};

}  // namespace baize::shell
