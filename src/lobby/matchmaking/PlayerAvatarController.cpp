/*
 * Shows one player's picture and nick, replacing the waiting animation. setPlayerInfo either shows
 * the nick at once, when there is nothing it can fetch, or starts a fetch whose callback stops the
 * waiting, fades the picture in and then sets the nick. The texture on display is kept in shown_,
 * where other code can read it through ShownTexture.
 */
#include "lobby/matchmaking/PlayerAvatarController.h"

#include "common/ui/AvatarRawImage.h"
#include "core/assets/AvatarPicture.h"
#include "core/assets/BilliardsAssetManager.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "shell/localization/VocabularyTextSetter.h"

namespace baize::lobby {

void PlayerAvatarController::Inject(inject::Injector& injector) {
    AssetManager = injector.TryGet<core::BilliardsAssetManager>();
}

void PlayerAvatarController::setPlayerNickname(const std::string& nickname) {
    if (shell::VocabularyTextSetter* field = playerNicknameField.Get()) {
        field->SetPlainText(nickname);
        field->Object().SetActive(true);
    }
}

void PlayerAvatarController::StopWaiting() {
    if (engine::SceneObject* waiting = waitingAnimation.Get()) {
        waiting->SetActive(false);
    }
}

void PlayerAvatarController::ShowTexture(core::Texture texture) {
    if (!texture) {
        return;  // the default avatar stays
    }
    *shown_ = std::move(texture);
    StopWaiting();
    if (common::AvatarRawImage* image = avatar.Get()) {
        // Made transparent before the new picture is put in, so it does not flash at full
        // strength; alpha then runs from 0 to 1 in 0.3 s.
        image->SetAlpha(0.0f);
        GetEngine()
            .Tweens()
            .To(*image, &common::AvatarRawImage::Alpha, &common::AvatarRawImage::SetAlpha, 1.0f,
                kFadeInTime)
            .SetOwner(Watch());
        core::AvatarPicture::Show(*image, *shown_);
        image->SetEnabled(true);
    }
}

void PlayerAvatarController::setPlayerInfo(int id, const std::string& nickname,
                                           const std::string& url) {
    if (!core::AvatarPicture::IsFetchableAddress(url) || !AssetManager) {
        // An empty address counts as a player without a picture and is not logged.
        if (!url.empty()) {
            engine::Log::Warning(
                "Matchmaking: the avatar address is not http or https; not fetched");
        }
        StopWaiting();
        setPlayerNickname(nickname);
        return;
    }
    // The fetch may finish after this avatar is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    engine::Ref<PlayerAvatarController> self(*this);
    core::AvatarPicture::Fetch(*AssetManager, id, url, [self, nickname](core::Texture texture) {
        if (PlayerAvatarController* c = self.Get()) {
            // Needed here as well, because ShowTexture returns on a null texture before it reaches
            // its own StopWaiting.
            c->StopWaiting();  // a picture that did not come leaves the default one
            c->ShowTexture(std::move(texture));
            c->setPlayerNickname(nickname);
        }
    });
}

}  // namespace baize::lobby
