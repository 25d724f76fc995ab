#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"

namespace baize::core {
class IAssetsRepository;
}

namespace baize::shell {

// As RandomImageInitializer, with the sprite looked up by a resource path drawn from its list
// (downloaded bundles first, then the packaged resources); a path that resolves to nothing
// leaves the image without a sprite.
class RandomAssetInitializer
    : public engine::Cloneable<RandomAssetInitializer, common::InjectedBehaviour>,
      public common::IInitializer {
public:
    std::shared_ptr<core::IAssetsRepository> AssetsRepository;
    std::vector<std::string> randomAssets;
    int initializeOrder = 0;

    void Inject(inject::Injector& injector) override;
    int InitializeOrder() const override { return initializeOrder; }
    void Initialize(engine::SceneObject& spawnedObject) override;

protected:
    void OnStart() override;
};

}  // namespace baize::shell
