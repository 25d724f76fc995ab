#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "core/assets/IAssetsRepository.h"
#include "engine/routine/AsyncOperation.h"
#include "engine/routine/Routine.h"

namespace baize::common {
class IRoutineRunner;
}
namespace baize::inject {
class Injector;
}

namespace baize::core {

// Where the packaged resources live; bind one to override the default.
struct ResourceFolder {
    std::filesystem::path path;

    // $BAIZE_RESOURCES when set, else the resources folder next to the executable's folder,
    // else ./resources.
    static std::filesystem::path Default();
};

// One load of a packaged resource.
class ResourceRequest : public engine::AsyncOperation {
public:
    std::shared_ptr<Asset> asset;
    float progress = 0.0f;
};

// The resources packaged with the application: files below the resource folder, named by their
// path without extension. Asynchronous loads run at most four at once; later ones wait in
// arrival order. Every load is kept, so a path is loaded once.
class ResourcesRepository : public IAssetsRepository {
public:
    static constexpr std::uint32_t MaxSimultaneousLoadings = 4;

    void Inject(inject::Injector& injector);
    void PostConstruct() { Init(); }
    void Set(std::shared_ptr<common::IRoutineRunner> routines, std::filesystem::path folder);

    // Reads the table of contents ("toc": one resource path per line, backslash-separated).
    void Init();

    // Whether the table of contents lists the path (written with backslashes).
    bool AssetExists(const std::string& name) override;
    std::shared_ptr<Asset> GetAsset(const std::string& name, const AssetType& type) override;
    void GetAssetAsync(const std::string& name, const AssetType& type, AssetCallback success,
                       std::function<void()> failure) override;

    // `onResourceLoaded` gets the asset when it is of the type, else `defaultResource`: at once
    // when the path's load has finished, else when it does.
    void LoadAsync(const std::string& path, const AssetType& type, AssetCallback onResourceLoaded,
                   std::shared_ptr<Asset> defaultResource);
    template <class T>
    void LoadAsync(const std::string& path, std::function<void(std::shared_ptr<T>)> onLoaded,
                   std::shared_ptr<T> defaultResource) {
        LoadAsync(
            path, AssetType::Of<T>(),
            [onLoaded = std::move(onLoaded)](std::shared_ptr<Asset> asset) {
                onLoaded(std::dynamic_pointer_cast<T>(std::move(asset)));
            },
            std::move(defaultResource));
    }

    // The request of a path's load, null when none was started.
    std::shared_ptr<ResourceRequest> RequestFor(const std::string& path) const;

    // Reads a packaged resource now; null when there is none of the type (or the path is not a
    // plain relative resource path).
    std::shared_ptr<Asset> LoadNow(const std::string& path, const AssetType& type) const;

    // A resource path is a relative "/"-separated path without empty, "." or ".." segments,
    // backslashes or colons.
    static bool IsResourcePath(const std::string& path);

    std::uint32_t LoadingsCount() const { return loadingsCount_; }
    std::size_t DeferredCount() const { return resourceRequestQueue_.size(); }
    const std::set<std::string>& Toc() const { return toc_; }
    const std::filesystem::path& Folder() const { return folder_; }

private:
    engine::Routine LoadRoutine(std::string path, AssetType type);
    void ResumeDeferred();

    std::shared_ptr<common::IRoutineRunner> routines_;
    std::filesystem::path folder_;
    std::uint32_t loadingsCount_ = 0;
    std::deque<std::function<void()>> resourceRequestQueue_;
    std::map<std::string, std::shared_ptr<ResourceRequest>> resourceCache_;
    std::map<std::string, std::deque<AssetCallback>> pendingOnLoadedActions_;
    std::set<std::string> toc_;
};

}  // namespace baize::core
