#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/assets/IAssetsRepository.h"
#include "core/models/Texture.h"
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

class AvatarCacheModel;

// The asset facade of views and commands: the lookup, cue sprites with their default, avatars
// with a cache, picture and text downloads, and the shared sprite and sound dictionaries that
// the loader fills.
class BilliardsAssetManager : public IAssetsRepository {
public:
    static constexpr const char* kCuePath = "DynamicTextures/Cues/";

    std::shared_ptr<core::AvatarCacheModel> AvatarCacheModel;
    std::shared_ptr<IAssetsRepository> AssetsManager;
    std::shared_ptr<common::IRoutineRunner> RoutineRunner;
    std::shared_ptr<engine::IHttpClient> Http;

    std::map<std::string, std::shared_ptr<SpriteAsset>> shopSpriteDictionary;
    std::map<std::string, std::shared_ptr<AudioClipAsset>> audioClipsDictionary;
    std::map<std::string, std::int32_t> androidAudioClipsDictionary;
    std::shared_ptr<SpriteAsset> DefalutCueSprite;
    Texture DefalutAvatar;

    void Inject(inject::Injector& injector);
    void PostConstruct() { Initializer(); }
    void Initializer();

    bool AssetExists(const std::string& name) override;
    std::shared_ptr<Asset> GetAsset(const std::string& name, const AssetType& type) override;
    void GetAssetAsync(const std::string& name, const AssetType& type, AssetCallback success,
                       std::function<void()> failure) override;

    // Cue ids come from the server: only [A-Za-z0-9_-] ids are looked up. A picture drawn in
    // code counts as well as one from a bundle or a packaged file.
    bool ContainsCueAsset(const std::string& cueId);
    // The cue's sprite, or DefalutCueSprite when it has none (at once for an id refused).
    void GetCueSpriteForCueIdAsync(
        const std::string& cueId, std::function<void(std::shared_ptr<SpriteAsset>)> OnSpriteLoaded);

    // The cached avatar of the user, downloaded first when there is none (DefalutAvatar when
    // the download gives none). The caller runs the routine.
    engine::Routine GetAvatar(std::int32_t userId, std::string imgUrl,
                              std::function<void(Texture)> avatarTextureCallback);
    // A still picture (content type image/..., not gif), or none.
    void DownloadImage(const std::string& imgUrl, std::function<void(Texture)> textureCallback);
    // The reply text, or none on an error.
    void DownloadText(const std::string& url,
                      std::function<void(std::optional<std::string>)> callback);

    // Whether a server id may name an asset: one or more of [A-Za-z0-9_-].
    static bool IsSafeAssetId(const std::string& id);

private:
    engine::Routine ImageRoutine(std::string url, std::function<void(Texture)> callback);
    engine::Routine TextRoutine(std::string url,
                                std::function<void(std::optional<std::string>)> callback);
    engine::Routine AvatarDownload(std::int32_t userId, std::string imgUrl);
};

}  // namespace baize::core
