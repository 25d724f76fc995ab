/*
 * Keeps downloaded bundles on disk and serves them again by address and version. Load first tries
 * the file that PathFor names; when it is missing or does not open, the bundle is downloaded and
 * Store writes, renames and opens it. Both ways end in the same BundleRequest, already done for a
 * cached file and finished later by the HTTP callback for a download. Ready creates the folder
 * that Store writes into, so it belongs before the first Load.
 */
#include "core/assets/BundleCache.h"

#include <unistd.h>

#include <fstream>
#include <system_error>

#include "core/types/MD5.h"
#include "engine/log/Log.h"

namespace baize::core {

// A relative cache path is passed over rather than resolved: "/var/c" gives "/var/c/baize", while
// "c" with home "/home/u" gives "/home/u/.cache/baize". Without a home either, the system's
// temporary folder is used.
std::filesystem::path BundleCache::ResolveFolder(const char* xdgCacheHome, const char* home) {
    if (xdgCacheHome != nullptr && xdgCacheHome[0] == '/') {
        return std::filesystem::path(xdgCacheHome) / "baize";
    }
    if (home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".cache" / "baize";
    }
    return std::filesystem::temp_directory_path() / "baize-cache";
}

std::filesystem::path BundleCache::DefaultFolder() {
    return ResolveFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
}

bool BundleCache::Ready() {
    // Only success is remembered. After a failure the next call tries to create the folder again.
    if (!ready_) {
        std::error_code ec;
        std::filesystem::create_directories(folder_, ec);
        ready_ = std::filesystem::is_directory(folder_, ec);
        if (!ready_) {
            engine::Log::Warning("Bundle cache folder unavailable: ", folder_.string());
        }
    }
    return ready_;
}

std::filesystem::path BundleCache::PathFor(const std::string& url, std::int32_t version) const {
    // The line break keeps address and version apart in the digest input. Joined directly, "u1" at
    // version 2 and "u" at version 12 would both read "u12" and share a file.
    return folder_ / (MD5::Md5Sum(url + "\n" + std::to_string(version)) + ".bundle");
}

bool BundleCache::IsCached(const std::string& url, std::int32_t version) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(PathFor(url, version), ec);
}

std::shared_ptr<BundleRequest> BundleCache::Load(engine::IHttpClient& http, const std::string& url,
                                                 std::int32_t version, RequestTimeouts timeouts) {
    auto request = std::make_shared<BundleRequest>();
    const auto path = PathFor(url, version);
    if (IsCached(url, version)) {
        std::string error;
        request->bundle = AssetBundle::Open(path, error);
        if (request->bundle) {
            request->MarkDone();
            return request;
        }
        // A damaged file is fetched again.
        engine::Log::Warning("Cached bundle unreadable, downloading again: ", error);
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    engine::HttpRequest get;
    get.url = url;
    get.connectTimeout = timeouts.connect;
    get.timeout = timeouts.total;
    // The request owns the HTTP handle, so the callback holds it only weakly and does not keep it
    // alive. The caller must keep the returned pointer: once it is dropped, the reply is ignored
    // and nothing is stored.
    std::weak_ptr<BundleRequest> weak = request;
    request->handle = http.Send(std::move(get), [weak, path](const engine::HttpResponse& response) {
        auto request = weak.lock();
        if (!request) {
            return;
        }
        if (!response.Succeeded()) {
            request->error = response.error;
        } else {
            Store(*request, path, response.body);
        }
        // Marked done last, so whoever waits on the request finds the bundle or error already in
        // place.
        request->MarkDone();
    });
    return request;
}

void BundleCache::Store(BundleRequest& request, const std::filesystem::path& path,
                        const std::string& bytes) {
    // Written aside and renamed, so a crash never leaves a half file under the cache name.
    auto temp = path;
    // The process id keeps two running copies from writing the same temporary file. It lies beside
    // the target, so the rename stays within one folder.
    temp += ".part" + std::to_string(::getpid());
    {
        // The stream has its own scope so that it is closed before the file is renamed and opened
        // as an archive.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            request.error = "cannot write the bundle cache";
        }
    }
    std::error_code ec;
    if (request.error.empty()) {
        std::filesystem::rename(temp, path, ec);
        if (ec) {
            request.error = "cannot store the bundle: " + ec.message();
        }
    }
    if (!request.error.empty()) {
        std::filesystem::remove(temp, ec);
        return;
    }
    std::string error;
    request.bundle = AssetBundle::Open(path, error);
    if (!request.bundle) {
        // Not an archive: no bundle, and nothing kept, so the next start asks again.
        std::filesystem::remove(path, ec);
    }
}

}  // namespace baize::core
