/*
 * Puts the texture named by snookerTexture on its object's RawImage at start, if there is one.
 */
#include "shell/settings/SettingsWindowBlindsSwitcher.h"

#include "engine/ui/RawImage.h"

namespace baize::shell {

void SettingsWindowBlindsSwitcher::Start() {
    if (auto* image = GetComponent<engine::RawImage>()) {
        image->SetTexture(snookerTexture);
    }
}

}  // namespace baize::shell
