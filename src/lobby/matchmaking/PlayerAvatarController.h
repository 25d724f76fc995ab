#pragma once

#include <memory>
#include <string>

#include "common/spawn/InjectedBehaviour.h"
#include "common/ui/AvatarRawImage.h"
#include "core/models/Texture.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"
#include "shell/localization/VocabularyTextSetter.h"

namespace baize::common {
class AvatarRawImage;
}
namespace baize::core {
class BilliardsAssetManager;
}
namespace baize::shell {
class VocabularyTextSetter;
}

namespace baize::lobby {

// One player's avatar on the matchmaking screen: the picture, fetched when shown, and the nick.
class PlayerAvatarController
    : public engine::Cloneable<PlayerAvatarController, common::InjectedBehaviour> {
public:
    static constexpr float kFadeInTime = 0.3f;

    engine::Ref<shell::VocabularyTextSetter> playerNicknameField;
    engine::Ref<common::AvatarRawImage> avatar;
    engine::Ref<engine::SceneObject> waitingAnimation;
    std::shared_ptr<core::BilliardsAssetManager> AssetManager;

    bool RequiresContext() const override { return false; }
    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override {
        map.Remap(playerNicknameField);
        map.Remap(avatar);
        map.Remap(waitingAnimation);
    }

    // Fetches the picture (cache, then download; only over http or https) and, when it is
    // there, shows it and then the nick.
    void setPlayerInfo(int id, const std::string& nickname, const std::string& url);
    // The nick exactly as the player typed it.
    void setPlayerNickname(const std::string& nickname);
    // Shows a picture at once; none keeps the default one.
    void ShowTexture(core::Texture texture);
    // The player is known: no more waiting shown.
    void StopWaiting();
    // The picture shown now: null while the template's own one is shown.
    const core::Texture& ShownTexture() const { return *shown_; }

private:
    engine::NotCloned<core::Texture> shown_;
};

}  // namespace baize::lobby
