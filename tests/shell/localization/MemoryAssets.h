/*
 * Serves assets from a map in memory, so a test decides exactly which paths resolve. Texts enter
 * through AddText, other kinds are written into the public map directly, and the lookups read that
 * same map, so an added or erased entry counts from the next call.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/assets/IAssetsRepository.h"

namespace baize::testing {

// Assets by resource path, answered at once; for tests of what reads through the lookup.
class MemoryAssets : public core::IAssetsRepository {
public:
    std::map<std::string, std::shared_ptr<core::Asset>> assets;

    void AddText(const std::string& path, std::string text) {
        assets[path] =
            std::make_shared<core::TextAsset>(core::ReduceToAssetName(path), std::move(text));
    }
    // Looks at the path only, so it can be true where GetAsset returns null because the stored
    // asset has another type.
    bool AssetExists(const std::string& name) override { return assets.count(name) != 0; }
    std::shared_ptr<core::Asset> GetAsset(const std::string& name,
                                          const core::AssetType& type) override {
        auto it = assets.find(name);
        return it != assets.end() && type.Matches(it->second.get()) ? it->second : nullptr;
    }
    void GetAssetAsync(const std::string& name, const core::AssetType& type,
                       core::AssetCallback success, std::function<void()> failure) override {
        // Exactly one callback runs, before this returns; a type mismatch fails like a missing
        // path.
        if (auto asset = GetAsset(name, type)) {
            success(asset);
        } else {
            failure();
        }
    }
};

}  // namespace baize::testing
