/*
 * Downloads bundles through the cache and looks assets up across those that arrived. LoadByURL
 * appends each opened bundle to the shared list, and the lookups walk it from the front, so the
 * earliest bundle holding a match wins. GetAsset answers at once, while GetAssetAsync runs
 * LookupRoutine on the routine runner and reports through callbacks. Inject or Set must come
 * before any download or asynchronous lookup.
 */
#include "core/assets/AssetBundlesRepository.h"

#include "common/time/IRoutineRunner.h"
#include "engine/http/IHttpClient.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"

namespace baize::core {

void AssetBundlesRepository::Inject(inject::Injector& injector) {
    auto cache = injector.TryGet<BundleCache>();
    Set(injector.Get<common::IRoutineRunner>(), injector.Get<engine::IHttpClient>(),
        cache ? cache : std::make_shared<BundleCache>());
}

void AssetBundlesRepository::Set(std::shared_ptr<common::IRoutineRunner> routines,
                                 std::shared_ptr<engine::IHttpClient> http,
                                 std::shared_ptr<BundleCache> cache) {
    RoutineRunner = std::move(routines);
    http_ = std::move(http);
    cache_ = std::move(cache);
}

// `url` is taken by value because the routine keeps its parameters across waits, when a caller's
// string may be gone.
engine::Routine AssetBundlesRepository::LoadByURL(std::string url, std::uint64_t version) {
    engine::Log::Info("WWW download: ", url, " ver:[", version, "]");
    // Yields a frame at a time until the cache is ready, since the load below must not start
    // earlier.
    while (!cache_->Ready()) {
        co_await engine::NextFrame{};
    }
    // Going through the unsigned type keeps the low 32 bits unchanged: version 4294967301 becomes
    // 5, and 4294967295 becomes -1.
    const auto cacheVersion = static_cast<std::int32_t>(static_cast<std::uint32_t>(version));
    auto request = cache_->Load(*http_, url, cacheVersion, Timeouts);
    co_await std::shared_ptr<engine::AsyncOperation>(request);
    // A failed download is logged and the routine still ends normally, so a waiting caller carries
    // on; the bundle list stays as it was.
    if (!request->error.empty()) {
        engine::Log::Error("WWW download error: ", request->error);
    } else if (request->bundle) {
        assetBundles_.push_back(request->bundle);
    }
}

bool AssetBundlesRepository::AssetExists(const std::string& name) {
    for (const auto& bundle : assetBundles_) {
        if (bundle->Contains(name)) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<Asset> AssetBundlesRepository::GetAsset(const std::string& name,
                                                        const AssetType& type) {
    // Folder and extension are dropped before the search, so "ui/icon.png" is looked up as "icon"
    // and can match a file in another folder.
    const std::string reduced = ReduceToAssetName(name);
    for (const auto& bundle : assetBundles_) {
        if (auto direct = bundle->Load(reduced, type)) {
            return direct;
        }
        for (const auto& asset : bundle->LoadAll(type)) {
            if (asset->name == reduced) {
                return asset;
            }
        }
    }
    return nullptr;
}

void AssetBundlesRepository::GetAssetAsync(const std::string& name, const AssetType& type,
                                           AssetCallback success, std::function<void()> failure) {
    // The name is reduced here, as in GetAsset, and the routine owns copies of its arguments
    // because it outlives this call.
    RoutineRunner->StartRoutine(
        LookupRoutine(ReduceToAssetName(name), type, std::move(success), std::move(failure)));
}

engine::Routine AssetBundlesRepository::LookupRoutine(std::string name, AssetType type,
                                                      AssetCallback success,
                                                      std::function<void()> failure) {
    // Bundle assets are decoded when the bundle opens; the load still completes a frame later so
    // callers see the same timing whether or not a bundle has the asset.
    co_await engine::NextFrame{};
    // The list may grow while this routine waits; a copy keeps the walk stable.
    const auto bundles = assetBundles_;
    for (const auto& bundle : bundles) {
        // Contains ignores the type, so it just rules bundles out. If the first bundle has "icon"
        // as text and the second as a picture, a sprite lookup finds nothing in the first and goes
        // on to the second.
        if (!bundle->Contains(name)) {
            continue;
        }
        std::shared_ptr<Asset> found = bundle->Load(name, type);
        if (!found) {
            for (const auto& asset : bundle->LoadAll(type)) {
                if (asset->name == name) {
                    found = asset;
                    break;
                }
            }
        }
        if (found) {
            // One answer per lookup, however many bundles or entries carry the name.
            if (success) {
                success(found);
            }
            // Leaving here keeps `failure` from being called after a match, even when no `success`
            // callback was given.
            co_return;
        }
    }
    if (failure) {
        failure();
    }
}

}  // namespace baize::core
