/*
 * Starts one endless alpha tween on the object's image, or nothing when there is no image.
 */
#include "shell/dialogs/PulsingImage.h"

#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

namespace baize::shell {

void PulsingImage::Start() {
    auto* image = GetComponent<engine::Image>();
    if (image == nullptr) {
        return;
    }
    // Yoyo plays each second loop backwards, so with the default 0.6 a full pulse lasts 1.2
    // seconds.
    GetEngine()
        .Tweens()
        .To(*image, &engine::Image::Alpha, &engine::Image::SetAlpha, LowAlpha, HalfPeriod)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetIgnoreTimeScale(true)
        .SetOwner(Watch());
}

}  // namespace baize::shell
