#pragma once

#include <memory>
#include <vector>

#include "common/spawn/InjectedBehaviour.h"
#include "core/assets/Asset.h"
#include "core/models/Texture.h"

namespace baize::core {

// The shared sprites, sounds and default avatar that the asset holder's template carries.
class AssetPreloadHolder : public engine::Cloneable<AssetPreloadHolder, common::InjectedBehaviour> {
public:
    // Stored in the asset facade by sprite name.
    std::vector<std::shared_ptr<SpriteAsset>> ShopGenericItem;
    // The application's sounds; an empty entry is skipped with a warning.
    std::vector<std::shared_ptr<AudioClipAsset>> Sounds;
    // Shown when a player's own avatar cannot be downloaded.
    Texture DefaultAvatar;

    bool RequiresContext() const override { return false; }
};

}  // namespace baize::core
