/*
 * Loads packaged assets from a resource folder, by path without extension. LoadNow does the actual
 * reading and decoding; GetAsset calls it directly for paths that were never requested, while
 * LoadAsync reaches it through LoadRoutine. Asynchronous loads share three structures: the request
 * cache by path, the callbacks waiting on each path, and a queue for requests beyond
 * MaxSimultaneousLoadings. A finished load serves its waiting callbacks and then resumes the
 * queue. Set or Inject supplies the folder and runner first, and Init then reads the table of
 * contents that AssetExists answers from.
 */
#include "core/assets/ResourcesRepository.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "common/time/IRoutineRunner.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"

namespace baize::core {
namespace fs = std::filesystem;

// The environment setting wins and is returned without checking that it exists. Next comes a
// folder one level above the program's own: "/opt/g/bin/play" leads to "/opt/g/resources". The
// last resort is "resources" under the working directory.
fs::path ResourceFolder::Default() {
    if (const char* env = std::getenv("BAIZE_RESOURCES"); env != nullptr && env[0] != '\0') {
        return env;
    }
    std::error_code ec;
    const auto exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto beside = exe.parent_path().parent_path() / "resources";
        if (fs::is_directory(beside, ec)) {
            return beside;
        }
    }
    return fs::current_path(ec) / "resources";
}

void ResourcesRepository::Inject(inject::Injector& injector) {
    // A ResourceFolder binding is optional, hence TryGet; the runner is fetched with Get.
    auto folder = injector.TryGet<ResourceFolder>();
    Set(injector.Get<common::IRoutineRunner>(), folder ? folder->path : ResourceFolder::Default());
}

void ResourcesRepository::Set(std::shared_ptr<common::IRoutineRunner> routines, fs::path folder) {
    routines_ = std::move(routines);
    folder_ = std::move(folder);
}

// The entries are collected in a local set and moved into toc_ only at the end, so a failure
// leaves the former table as it was. Errors are logged and not passed on, which lets start-up
// continue without a table.
void ResourcesRepository::Init() {
    try {
        auto toc = std::dynamic_pointer_cast<TextAsset>(LoadNow("toc", AssetType::Of<TextAsset>()));
        if (!toc) {
            throw std::runtime_error("no text resource \"toc\"");
        }
        const std::string& text = toc->text;
        std::set<std::string> entries;
        std::size_t start = 0;
        // Lines end at "\n" or "\r\n"; a lone "\r" stays part of its entry. For "a\r\nb" the break
        // at 1 stores "a", start moves to 3 and the extra step skips the "\n". The rest after the
        // last break is added below the loop.
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') {
                entries.insert(text.substr(start, i - start));
                start = i + 1;
            } else if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                entries.insert(text.substr(start, i - start));
                start = i + 2;
                ++i;
            }
        }
        entries.insert(text.substr(start));
        toc_ = std::move(entries);
    } catch (const std::exception& error) {
        engine::Log::Warning("Cannot parse resource table of contents: ", error.what());
    }
}

bool ResourcesRepository::AssetExists(const std::string& name) {
    std::string key = name;
    // The table lists paths with backslashes, so "DynamicTextures/Cues/CUE_0" is looked up as
    // "DynamicTextures\Cues\CUE_0". The disk is not consulted.
    std::replace(key.begin(), key.end(), '/', '\\');
    return toc_.count(key) != 0;
}

// Accepts only relative paths with forward slashes whose segments are real names, so joining one
// to the folder cannot climb out of it by its text. "a//b", "a/" and "a/../b" all fail on a
// segment.
bool ResourcesRepository::IsResourcePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find_first_of("\\:") != std::string::npos ||
        path.find('\0') != std::string::npos) {
        return false;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        const auto segment = std::string_view(path).substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::shared_ptr<Asset> ResourcesRepository::LoadNow(const std::string& path,
                                                    const AssetType& type) const {
    if (!IsResourcePath(path)) {
        return nullptr;
    }
    std::error_code ec;
    const fs::path wanted = folder_ / path;
    const fs::path dir = wanted.parent_path();
    const std::string stem = wanted.filename().string();
    if (!fs::is_directory(dir, ec)) {
        return nullptr;
    }
    std::vector<fs::path> candidates;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const auto& file = entry.path();
        // The extension test must stand before substr(1), which would throw on an empty string.
        // Since stem() drops only the last extension, the file "a.b.png" answers to the name
        // "a.b".
        if (file.stem() == stem && file.has_extension() && entry.is_regular_file(ec) &&
            ExtensionHoldsType(file.extension().string().substr(1), type)) {
            candidates.push_back(file);
        }
    }
    // Directory order is unspecified, so sorting makes the choice between files of the same name
    // repeatable: "x.jpg" is tried before "x.png".
    std::sort(candidates.begin(), candidates.end());
    // Links may not lead out of the resource folder.
    const auto root = fs::weakly_canonical(folder_, ec);
    for (const auto& file : candidates) {
        const auto real = fs::weakly_canonical(file, ec);
        // With the root "/r", a link that ends at "/etc/a" gives "../etc/a", whose first part
        // marks it as outside.
        const auto rel = real.lexically_relative(root);
        if (ec || rel.empty() || *rel.begin() == "..") {
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            continue;
        }
        auto asset = DecodeAsset(stem, file.extension().string().substr(1), std::move(bytes));
        // A file that decodes to another type does not end the search; the next candidate gets its
        // turn.
        if (type.Matches(asset.get())) {
            return asset;
        }
    }
    return nullptr;
}

std::shared_ptr<Asset> ResourcesRepository::GetAsset(const std::string& name,
                                                     const AssetType& type) {
    // An asynchronous request for the same path takes precedence. While it is still running the
    // answer is null, not a second read. A path never requested is read on the spot, and that
    // result is not put in the cache.
    auto request = RequestFor(name);
    if (!request) {
        return LoadNow(name, type);
    }
    if (!request->IsDone()) {
        return nullptr;
    }
    return type.Matches(request->asset.get()) ? request->asset : nullptr;
}

void ResourcesRepository::GetAssetAsync(const std::string& name, const AssetType& type,
                                        AssetCallback success, std::function<void()> failure) {
    // Passing a null default makes a missing asset and one of the wrong type look alike, so both
    // end in failure.
    LoadAsync(
        name, type,
        [success = std::move(success), failure = std::move(failure)](std::shared_ptr<Asset> asset) {
            if (asset) {
                if (success) {
                    success(std::move(asset));
                }
            } else if (failure) {
                failure();
            }
        },
        nullptr);
}

std::shared_ptr<ResourceRequest> ResourcesRepository::RequestFor(const std::string& path) const {
    auto it = resourceCache_.find(path);
    return it == resourceCache_.end() ? nullptr : it->second;
}

void ResourcesRepository::LoadAsync(const std::string& path, const AssetType& type,
                                    AssetCallback onResourceLoaded,
                                    std::shared_ptr<Asset> defaultResource) {
    // Each caller gets its own type check and default, whoever started the load.
    AssetCallback deliver = [type, onResourceLoaded = std::move(onResourceLoaded),
                             defaultResource](std::shared_ptr<Asset> asset) {
        onResourceLoaded(type.Matches(asset.get()) ? std::move(asset) : defaultResource);
    };
    // A finished request is delivered at once, inside this call, so callers must be ready for the
    // callback before LoadAsync returns. One still running just gains another waiting callback,
    // and no second read starts.
    if (auto request = RequestFor(path)) {
        if (request->IsDone()) {
            deliver(request->asset);
        } else {
            pendingOnLoadedActions_[path].push_back(std::move(deliver));
        }
        return;
    }
    if (loadingsCount_ >= MaxSimultaneousLoadings) {
        // The queued closure goes through LoadAsync again, so it profits if the path was loaded
        // meanwhile. The inner call passes null on a mismatch, and deliver then puts the caller's
        // own default in its place.
        resourceRequestQueue_.push_back([this, path, type, deliver = std::move(deliver)]() mutable {
            LoadAsync(
                path, type, [deliver](std::shared_ptr<Asset> asset) { deliver(asset); }, nullptr);
        });
        return;
    }
    // Listed before the routine starts, so the callback is there whenever the load finishes.
    pendingOnLoadedActions_[path].push_back(std::move(deliver));
    routines_->StartRoutine(LoadRoutine(path, type));
}

engine::Routine ResourcesRepository::LoadRoutine(std::string path, AssetType type) {
    // The slot is counted and the request cached before the first suspension, so later calls for
    // this path find it and join instead of loading again.
    ++loadingsCount_;
    auto request = std::make_shared<ResourceRequest>();
    resourceCache_[path] = request;
    // The read completes on a later frame, as an engine's background load would.
    co_await engine::NextFrame{};
    request->asset = LoadNow(path, type);
    request->progress = 1.0f;
    request->MarkDone();
    // The slot is given back before the callbacks run, so a load started from inside one of them
    // can use it.
    --loadingsCount_;

    auto& waiting = pendingOnLoadedActions_[path];
    while (!waiting.empty()) {
        // Each callback leaves the list before it runs, and its exceptions are logged here. One
        // that throws therefore cannot keep the others from their asset or stop the queue from
        // being resumed.
        auto callback = std::move(waiting.front());
        waiting.pop_front();
        try {
            callback(request->asset);
        } catch (const std::exception& error) {
            engine::Log::Warning(error.what());
        } catch (...) {
            engine::Log::Warning("resource callback failed");
        }
    }
    pendingOnLoadedActions_.erase(path);
    ResumeDeferred();
}

void ResourcesRepository::ResumeDeferred() {
    // Keeps going while loads are free: a resumed request served from the cache starts no load
    // and must not leave the rest of the queue waiting for a load that may never come.
    while (loadingsCount_ < MaxSimultaneousLoadings && !resourceRequestQueue_.empty()) {
        // The entry is removed before it is called, because it may start a load or append to this
        // same queue.
        auto next = std::move(resourceRequestQueue_.front());
        resourceRequestQueue_.pop_front();
        next();
    }
}

}  // namespace baize::core
