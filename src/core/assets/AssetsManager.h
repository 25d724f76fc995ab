#pragma once

#include <memory>

#include "core/assets/IAssetsRepository.h"

namespace baize::inject {
class Injector;
}

namespace baize::core {

class AssetBundlesRepository;
class ResourcesRepository;

// The asset lookup: downloaded bundles first, packaged resources second, so a bundle can replace
// a packaged asset. Every instance shares the two repositories.
class AssetsManager : public IAssetsRepository {
public:
    std::shared_ptr<AssetBundlesRepository> AssetsBundlesRepository;
    std::shared_ptr<core::ResourcesRepository> ResourcesRepository;

    void Inject(inject::Injector& injector);

    bool AssetExists(const std::string& name) override;
    std::shared_ptr<Asset> GetAsset(const std::string& name, const AssetType& type) override;
    void GetAssetAsync(const std::string& name, const AssetType& type, AssetCallback success,
                       std::function<void()> failure) override;
};

}  // namespace baize::core
