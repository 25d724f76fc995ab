#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/assets/AssetBundle.h"
#include "core/assets/BundleCache.h"
#include "core/assets/IAssetsRepository.h"
#include "engine/routine/Routine.h"

namespace baize::common {
class IRoutineRunner;
}
namespace baize::engine {
class IHttpClient;
}
namespace baize::inject {
class Injector;
}

namespace baize::core {

// The downloaded bundles, in the order their downloads finished; searched before the packaged
// resources. Bundles are kept until the application ends.
class AssetBundlesRepository : public IAssetsRepository {
public:
    RequestTimeouts Timeouts;

    // Injects the routine runner, the HTTP client and, when bound,
    // the BundleCache (else one in the default cache folder).
    void Inject(inject::Injector& injector);
    void Set(std::shared_ptr<common::IRoutineRunner> routines,
             std::shared_ptr<engine::IHttpClient> http, std::shared_ptr<BundleCache> cache);

    // Downloads one bundle through the versioned cache (the low 32 bits of the version are the
    // cache version) and keeps it.
    engine::Routine LoadByURL(std::string url, std::uint64_t version);

    bool AssetExists(const std::string& name) override;
    std::shared_ptr<Asset> GetAsset(const std::string& name, const AssetType& type) override;
    // Calls `success` at most once, with the first match, and `failure` once when no bundle has
    // the asset.
    void GetAssetAsync(const std::string& name, const AssetType& type, AssetCallback success,
                       std::function<void()> failure) override;

    const std::vector<std::shared_ptr<AssetBundle>>& Bundles() const { return assetBundles_; }
    BundleCache& Cache() { return *cache_; }

    std::shared_ptr<common::IRoutineRunner> RoutineRunner;

private:
    engine::Routine LookupRoutine(std::string name, AssetType type, AssetCallback success,
                                  std::function<void()> failure);

    std::shared_ptr<engine::IHttpClient> http_;
    std::shared_ptr<BundleCache> cache_;
    std::vector<std::shared_ptr<AssetBundle>> assetBundles_;
};

}  // namespace baize::core
