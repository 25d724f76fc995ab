#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/assets/Asset.h"

namespace baize::core {

using AssetCallback = std::function<void(std::shared_ptr<Asset>)>;

// Lookup of assets by resource path ("DynamicTextures/Cues/CUE_0": folders and name, no
// extension). Implementations answer the type-erased calls; callers use the typed templates.
class IAssetsRepository {
public:
    virtual ~IAssetsRepository() = default;

    virtual bool AssetExists(const std::string& name) = 0;
    // The asset of the requested type, or null.
    virtual std::shared_ptr<Asset> GetAsset(const std::string& name, const AssetType& type) = 0;
    // Later, on the main thread: `success` with an asset of the requested type, or `failure`.
    virtual void GetAssetAsync(const std::string& name, const AssetType& type,
                               AssetCallback success, std::function<void()> failure) = 0;

    template <class T>
    std::shared_ptr<T> GetByName(const std::string& name) {
        return std::dynamic_pointer_cast<T>(GetAsset(name, AssetType::Of<T>()));
    }

    template <class T>
    void GetByNameAsync(const std::string& name, std::function<void(std::shared_ptr<T>)> success,
                        std::function<void()> failure) {
        GetAssetAsync(
            name, AssetType::Of<T>(),
            [success = std::move(success)](std::shared_ptr<Asset> asset) {
                if (success) {
                    success(std::dynamic_pointer_cast<T>(std::move(asset)));
                }
            },
            std::move(failure));
    }
};

}  // namespace baize::core
