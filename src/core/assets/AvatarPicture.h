#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/models/Texture.h"

namespace baize::common {
class AvatarRawImage;
}

namespace baize::core {

class BilliardsAssetManager;

// The one road from a player's picture address to an avatar image: fetched only over http or
// https, decoded by the engine's texture loader with its size cap, cached per user by the asset
// manager, and shown on an AvatarRawImage under a sprite name the renderers resolve.
class AvatarPicture {
public:
    static constexpr const char* kNamePrefix = "Avatars/";

    // http:// or https://, in any case.
    static bool IsFetchableAddress(const std::string& url);

    // Fetches the user's picture (the cached one when there is one) on the asset manager's
    // routine runner and calls back on the main thread with it. The callback gets none when the
    // address is not fetchable (then nothing is requested), when the reply is no still picture,
    // does not decode or is over the size cap: callers keep their default avatar then.
    static void Fetch(BilliardsAssetManager& assets, std::int32_t userId, const std::string& url,
                      std::function<void(Texture)> onPicture);

    // The sprite name under which renderers draw the picture, registering it the first time;
    // empty for none. The registration holds the picture for the rest of the run, as the avatar
    // cache does.
    static std::string TextureName(const Texture& picture);

    // Shows the picture's centred square on the image; false, the image unchanged, for none.
    static bool Show(common::AvatarRawImage& image, const Texture& picture);
};

}  // namespace baize::core
