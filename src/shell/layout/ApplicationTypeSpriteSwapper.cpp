/*
 * Sets the sprite once, at start; with both components present the image is left alone, and with
 * neither nothing happens.
 */
#include "shell/layout/ApplicationTypeSpriteSwapper.h"

#include "engine/ui/Image.h"
#include "engine/world/SpriteRenderer.h"

namespace baize::shell {

void ApplicationTypeSpriteSwapper::Start() {
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) {
        renderer->SetSprite(snookerSprite);
    } else if (auto* image = GetComponent<engine::Image>()) {
        image->SetSprite(snookerSprite);
    }
}

}  // namespace baize::shell
