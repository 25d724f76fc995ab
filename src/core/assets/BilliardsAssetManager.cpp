/*
 * Gives views one place to ask for assets, cue sprites, avatars and downloads. Asset lookups pass
 * straight to the injected repository, while cue ids are checked before they become part of a
 * path. Downloads are coroutines started on RoutineRunner: each sends an HttpOperation, waits for
 * it and then calls back. Avatars add a layer on top, where GetAvatar reads the per-user cache and
 * AvatarDownload fills it through ImageRoutine. Inject must run before anything else, since the
 * members it sets are used without a check.
 */
#include "core/assets/BilliardsAssetManager.h"

#include <SDL.h>

#include <map>
#include <stdexcept>

#include "common/format/WWWHelper.h"
#include "common/time/IRoutineRunner.h"
#include "core/assets/HttpOperation.h"
#include "core/models/AvatarCacheModel.h"
#include "engine/http/IHttpClient.h"
#include "engine/log/Log.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/render/TextureLoader.h"
#include "inject/Injector.h"

namespace baize::core {
namespace {

// The headers are copied into a map because IsStaticImage takes one; emplace keeps the first value
// if a name comes twice. An exception from that check counts as "not a picture", so it does not
// travel up into the waiting routine.
bool IsStillImageReply(const engine::HttpResponse& response) {
    // Without a content type nothing says it is a picture.
    if (!response.headers.Has("Content-Type")) {
        return false;
    }
    std::map<std::string, std::string> headers;
    for (const auto& [name, value] : response.headers.Entries()) {
        headers.emplace(name, value);
    }
    try {
        return common::WWWHelper::IsStaticImage(headers);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

void BilliardsAssetManager::Inject(inject::Injector& injector) {
    AvatarCacheModel = injector.Get<core::AvatarCacheModel>();
    AssetsManager = injector.Get<IAssetsRepository>();
    RoutineRunner = injector.Get<common::IRoutineRunner>();
    Http = injector.Get<engine::IHttpClient>();
}

// Needs AssetsManager, so it runs after Inject. When the lookup finds no sprite the default stays
// null, and the cue callbacks then receive null as their fallback.
void BilliardsAssetManager::Initializer() {
    DefalutCueSprite = GetByName<SpriteAsset>(std::string(kCuePath) + "CUE_0");
}

bool BilliardsAssetManager::AssetExists(const std::string& name) {
    return AssetsManager->AssetExists(name);
}

std::shared_ptr<Asset> BilliardsAssetManager::GetAsset(const std::string& name,
                                                       const AssetType& type) {
    return AssetsManager->GetAsset(name, type);
}

void BilliardsAssetManager::GetAssetAsync(const std::string& name, const AssetType& type,
                                          AssetCallback success, std::function<void()> failure) {
    AssetsManager->GetAssetAsync(name, type, std::move(success), std::move(failure));
}

// Explicit ASCII ranges keep the answer independent of the locale. With '/' and '.' excluded, an
// id stays a single name inside its folder: "CUE_0" passes, "../x" fails at its first character.
bool BilliardsAssetManager::IsSafeAssetId(const std::string& id) {
    if (id.empty()) {
        return false;
    }
    for (const unsigned char c : id) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool BilliardsAssetManager::ContainsCueAsset(const std::string& cueId) {
    if (!IsSafeAssetId(cueId)) {
        return false;
    }
    // A picture exists where a bundle or a packaged file holds it, or where it is drawn in code.
    const std::string path = std::string(kCuePath) + cueId;
    return AssetExists(path) || engine::ProceduralSprites::Knows(path);
}

// OnSpriteLoaded is called without a test, so it must be set. The failure path reads
// DefalutCueSprite when the load ends, not when it is asked for, and captures this, so the manager
// has to outlive the load.
void BilliardsAssetManager::GetCueSpriteForCueIdAsync(
    const std::string& cueId, std::function<void(std::shared_ptr<SpriteAsset>)> OnSpriteLoaded) {
    if (!IsSafeAssetId(cueId)) {
        engine::Log::Warning("Refused cue id for an asset path: ", cueId);
        OnSpriteLoaded(DefalutCueSprite);
        return;
    }
    GetByNameAsync<SpriteAsset>(
        std::string(kCuePath) + cueId,
        [OnSpriteLoaded](std::shared_ptr<SpriteAsset> sprite) { OnSpriteLoaded(sprite); },
        [this, OnSpriteLoaded] { OnSpriteLoaded(DefalutCueSprite); });
}

engine::Routine BilliardsAssetManager::GetAvatar(
    std::int32_t userId, std::string imgUrl, std::function<void(Texture)> avatarTextureCallback) {
    // The cache is keyed by user alone: once a user has an entry, imgUrl is ignored, even if it
    // names another picture. Awaiting the started download guarantees that AvatarDownload has
    // added its entry before GetAvatar reads the cache below.
    if (!AvatarCacheModel->HasAvatar(userId)) {
        auto download = RoutineRunner->StartRoutine(AvatarDownload(userId, std::move(imgUrl)));
        co_await download;
    }
    if (avatarTextureCallback) {
        avatarTextureCallback(AvatarCacheModel->GetAvatar(userId));
    }
}

engine::Routine BilliardsAssetManager::AvatarDownload(std::int32_t userId, std::string imgUrl) {
    Texture texture;
    // Capturing the local by reference works because this coroutine's frame stays suspended, with
    // the local in it, until ImageRoutine has finished. The default is stored for a failed
    // download too, so the user has an entry either way.
    co_await ImageRoutine(std::move(imgUrl), [&texture](Texture got) { texture = std::move(got); });
    AvatarCacheModel->Add(userId, texture ? texture : DefalutAvatar);
}

void BilliardsAssetManager::DownloadImage(const std::string& imgUrl,
                                          std::function<void(Texture)> textureCallback) {
    RoutineRunner->StartRoutine(ImageRoutine(imgUrl, std::move(textureCallback)));
}

void BilliardsAssetManager::DownloadText(const std::string& url,
                                         std::function<void(std::optional<std::string>)> callback) {
    RoutineRunner->StartRoutine(TextRoutine(url, std::move(callback)));
}

// The address and callback are taken by value so that they live in the coroutine frame.
// DownloadImage returns while the request is still running, and a reference to its caller's string
// could dangle by then.
engine::Routine BilliardsAssetManager::ImageRoutine(std::string url,
                                                    std::function<void(Texture)> callback) {
    engine::HttpRequest request;
    request.url = std::move(url);
    auto operation = HttpOperation::Send(*Http, std::move(request));
    co_await operation;
    Texture texture;
    const auto& response = operation->response;
    if (response.Succeeded() && IsStillImageReply(response)) {
        auto decoded =
            engine::TextureLoader::Decode(response.Bytes().data(), response.Bytes().size());
        // The decoded surface gives up its ownership here and the shared Texture takes over, with
        // SDL_FreeSurface as the deleter that runs when the last holder lets go.
        if (decoded) {
            texture = Texture(decoded.surface.release(), SDL_FreeSurface);
        }
    }
    // The callback runs once on each outcome; a failed request, a reply of another type and an
    // undecodable body all arrive as an empty Texture.
    if (callback) {
        callback(std::move(texture));
    }
}

engine::Routine BilliardsAssetManager::TextRoutine(
    std::string url, std::function<void(std::optional<std::string>)> callback) {
    engine::HttpRequest request;
    request.url = std::move(url);
    auto operation = HttpOperation::Send(*Http, std::move(request));
    co_await operation;
    std::optional<std::string> text;
    // A successful reply with an empty body gives an empty string, which callers can tell from the
    // nullopt of a failed request.
    if (operation->response.Succeeded()) {
        text = operation->response.body;
    }
    if (callback) {
        callback(std::move(text));
    }
}

}  // namespace baize::core
