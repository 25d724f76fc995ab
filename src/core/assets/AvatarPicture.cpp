/*
 * Brings a player's picture from its address to an avatar image in two stages that the caller
 * joins. Fetch checks the address, runs the asset manager's GetAvatar as a routine and hands the
 * resulting Texture to the callback, empty when there is no picture. Show takes such a Texture,
 * gets a registered sprite name from TextureName and gives the image that name with the picture's
 * size. The table of names is static, so a picture keeps its name across images and callers.
 */
#include "core/assets/AvatarPicture.h"

#include <SDL.h>

#include <cctype>
#include <map>
#include <string_view>
#include <utility>

#include "common/time/IRoutineRunner.h"
#include "common/ui/AvatarRawImage.h"
#include "core/assets/BilliardsAssetManager.h"
#include "engine/log/Log.h"
#include "engine/render/RuntimeTextures.h"

namespace baize::core {
namespace {

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// Names by picture: a picture shown twice keeps its name. The registry holds each picture, so
// an address here is never reused by another one.
std::map<const SDL_Surface*, std::string>& NamesByPicture() {
    static std::map<const SDL_Surface*, std::string> names;
    return names;
}

}  // namespace

bool AvatarPicture::IsFetchableAddress(const std::string& url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

void AvatarPicture::Fetch(BilliardsAssetManager& assets, std::int32_t userId,
                          const std::string& url, std::function<void(Texture)> onPicture) {
    if (!IsFetchableAddress(url)) {
        if (!url.empty()) {
            engine::Log::Warning("Avatar of user ", userId,
                                 ": the address is not http or https; not fetched");
        }
        if (onPicture) {
            onPicture(Texture{});
        }
        return;
    }
    if (!assets.RoutineRunner) {
        engine::Log::Error("Avatar of user ", userId, ": no routine runner; not fetched");
        if (onPicture) {
            onPicture(Texture{});
        }
        return;
    }
    // The asset manager caches its default for a failed download; that is no picture here.
    const Texture fallback = assets.DefalutAvatar;
    assets.RoutineRunner->StartRoutine(assets.GetAvatar(
        userId, url, [fallback, onPicture = std::move(onPicture)](Texture picture) {
            if (picture == fallback) {
                picture.reset();
            }
            if (onPicture) {
                onPicture(std::move(picture));
            }
        }));
}

std::string AvatarPicture::TextureName(const Texture& picture) {
    if (!picture || picture->w <= 0 || picture->h <= 0) {
        return {};
    }
    // A remembered name counts only while RuntimeTextures still finds it. Otherwise the picture is
    // registered again under the next number, which replaces the old entry. The first picture of a
    // run becomes "Avatars/picture-1".
    auto& names = NamesByPicture();
    const auto it = names.find(picture.get());
    if (it != names.end() && engine::RuntimeTextures::Find(it->second)) {
        return it->second;
    }
    static std::uint64_t next = 0;
    std::string name = std::string(kNamePrefix) + "picture-" + std::to_string(++next);
    engine::RuntimeTextures::Register(name, picture);
    names[picture.get()] = name;
    return name;
}

bool AvatarPicture::Show(common::AvatarRawImage& image, const Texture& picture) {
    const std::string name = TextureName(picture);
    if (name.empty()) {
        return false;
    }
    // An empty name has already ruled out a null picture, so reading its size here is valid.
    image.SetCenterTexture(name, picture->w, picture->h);
    return true;
}

}  // namespace baize::core
