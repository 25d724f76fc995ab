/*
 * Fills one player's block on a result screen. Each setter looks up its own reference and leaves
 * the rest alone, so the calls may come in any order and a block without one of the parts still
 * works.
 */
#include "shell/components/ResultsScreenAvatarController.h"

#include "common/ui/AvatarRawImage.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace baize::shell {

void ResultsScreenAvatarController::SetPlayerName(const std::string& name) {
    if (auto* text = PlayerName.Get()) {
        text->SetText(name);
    }
}

void ResultsScreenAvatarController::SetAvatar(const std::string& texture, int width, int height) {
    if (auto* avatar = PlayerAvatar.Get()) {
        avatar->SetCenterTexture(texture, width, height);
    }
}

void ResultsScreenAvatarController::ActiveWinnerElements(bool active) {
    if (auto* highlight = Highlight.Get()) {
        highlight->SetActive(active);
    }
}

// ConcedeFlag refers to an image, not to a scene object like Highlight, so the object that holds
// the image is switched.
void ResultsScreenAvatarController::ActiveConcedeFlag(bool active) {
    if (auto* flag = ConcedeFlag.Get()) {
        flag->Object().SetActive(active);
    }
}

void ResultsScreenAvatarController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(Highlight);
    map.Remap(ConcedeFlag);
    map.Remap(PlayerName);
    map.Remap(PlayerAvatar);
}

}  // namespace baize::shell
