/*
 * Moves the texture offset of the image's material with one long tween, begun in Start and killed
 * in OnDestroy.
 */
#include "core/loader/ProgressBarBackgroundScroller.h"

#include "engine/loop/Engine.h"
#include "engine/ui/Image.h"

namespace baize::core {

void ProgressBarBackgroundScroller::Start() {
    auto* image = GetComponent<engine::Image>();
    if (!image) {
        return;
    }
    *material = &image->Material();
    (*material)->SetTextureOffset(kMainTexture, {0.0f, 0.0f});
    engine::MaterialProperties* target = *material;
    // Going from 0 to 240 in 120 seconds averages 2 offset units per second.
    GetEngine()
        .Tweens()
        .To<engine::Vector2>(
            [target] { return target->GetTextureOffset(kMainTexture); },
            [target](engine::Vector2 v) { target->SetTextureOffset(kMainTexture, v); },
            engine::Vector2{kScrollOffset, 0.0f}, kScrollSeconds)
        .SetOwner(Watch())
        .SetTarget(target, image->Watch());
}

void ProgressBarBackgroundScroller::OnDestroy() {
    if (*material) {
        // Must be the same pointer that Start passed to SetTarget, or the tween would not be
        // matched.
        GetEngine().Tweens().KillByTarget(*material);
        *material = nullptr;
    }
}

}  // namespace baize::core
