#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/assets/AssetBundle.h"
#include "engine/http/IHttpClient.h"
#include "engine/routine/AsyncOperation.h"

namespace baize::core {

// Limits of one content-host request; on expiry the request fails like any other error.
struct RequestTimeouts {
    std::chrono::milliseconds connect{10000};
    std::chrono::milliseconds total{120000};
};

// One bundle request through the cache: done with `bundle`, or with `error` set.
class BundleRequest : public engine::AsyncOperation {
public:
    std::string error;
    std::shared_ptr<AssetBundle> bundle;
    engine::HttpRequestHandle handle;
};

// The versioned bundle cache: a bundle file per address and version, named by a digest of both,
// in the user's cache folder. A cached file is used instead of a download.
class BundleCache {
public:
    // $XDG_CACHE_HOME/baize, or ~/.cache/baize when it is unset, empty or not absolute.
    static std::filesystem::path DefaultFolder();
    static std::filesystem::path ResolveFolder(const char* xdgCacheHome, const char* home);

    BundleCache() : BundleCache(DefaultFolder()) {}
    explicit BundleCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Whether the cache folder exists (it is created on the first call).
    bool Ready();
    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path PathFor(const std::string& url, std::int32_t version) const;
    bool IsCached(const std::string& url, std::int32_t version) const;

    // Takes the bundle from the cache when it holds this address at this version, else
    // downloads it (within the time-outs), stores it and opens it.
    std::shared_ptr<BundleRequest> Load(engine::IHttpClient& http, const std::string& url,
                                        std::int32_t version, RequestTimeouts timeouts);

private:
    static void Store(BundleRequest& request, const std::filesystem::path& path,
                      const std::string& bytes);

    std::filesystem::path folder_;
    bool ready_ = false;
};

}  // namespace baize::core
