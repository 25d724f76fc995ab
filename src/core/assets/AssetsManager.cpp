/*
 * Puts downloaded bundles in front of the packaged resources, so a bundle can override a packaged
 * asset of the same name and type.
 */
#include "core/assets/AssetsManager.h"

#include "core/assets/AssetBundlesRepository.h"
#include "core/assets/ResourcesRepository.h"
#include "inject/Injector.h"

namespace baize::core {

void AssetsManager::Inject(inject::Injector& injector) {
    AssetsBundlesRepository = injector.Get<AssetBundlesRepository>();
    ResourcesRepository = injector.Get<core::ResourcesRepository>();
}

bool AssetsManager::AssetExists(const std::string& name) {
    return AssetsBundlesRepository->AssetExists(name) || ResourcesRepository->AssetExists(name);
}

std::shared_ptr<Asset> AssetsManager::GetAsset(const std::string& name, const AssetType& type) {
    if (auto fromBundle = AssetsBundlesRepository->GetAsset(name, type)) {
        return fromBundle;
    }
    return ResourcesRepository->GetAsset(name, type);
}

void AssetsManager::GetAssetAsync(const std::string& name, const AssetType& type,
                                  AssetCallback success, std::function<void()> failure) {
    // The fallback may run after this call has returned, so it holds its own copies and shares
    // ownership of the resources.
    auto resources = ResourcesRepository;
    // `success` is copied, not moved, because the bundle lookup and the fallback both need it.
    // `failure` goes to the fallback alone, so missing bundles are not reported as failure before
    // the resources are asked.
    AssetsBundlesRepository->GetAssetAsync(
        name, type, success,
        [resources, name, type, success, failure = std::move(failure)]() mutable {
            resources->GetAssetAsync(name, type, std::move(success), std::move(failure));
        });
}

}  // namespace baize::core
