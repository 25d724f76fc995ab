/*
 * Gives the avatar image the placeholder sprite together with a width and height; from the default
 * picture only the size is taken, not its pixels.
 */
#include "shell/components/DefaultAvatarSetter.h"

#include <SDL.h>

#include "common/ui/AvatarRawImage.h"
#include "core/assets/BilliardsAssetManager.h"
#include "engine/render/ProceduralSprites.h"
#include "inject/Injector.h"

namespace baize::shell {

void DefaultAvatarSetter::Inject(inject::Injector& injector) {
    AssetManager = injector.TryGet<core::BilliardsAssetManager>();
}

void DefaultAvatarSetter::PostConstruct() {
    auto* avatar = GetComponent<common::AvatarRawImage>();
    if (!avatar) {
        return;
    }
    // One by one, a square, stands when there is no asset manager or no default picture.
    int width = 1;
    int height = 1;
    if (AssetManager && AssetManager->DefalutAvatar) {
        width = AssetManager->DefalutAvatar->w;
        height = AssetManager->DefalutAvatar->h;
    }
    avatar->SetCenterTexture(engine::ProceduralSprites::kAvatarPlaceholder, width, height);
}

}  // namespace baize::shell
