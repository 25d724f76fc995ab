/*
 * Runs one endless tween that fills the image from empty to full and starts over; linear easing
 * keeps the speed even from one turn to the next.
 */
#include "shell/dialogs/IndicatorSpinner.h"

#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

namespace baize::shell {

void IndicatorSpinner::Start() {
    auto* image = GetComponent<engine::Image>();
    if (image == nullptr) {
        return;
    }
    // Emptied first, so that each turn sweeps the full circle.
    image->SetFillAmount(0.0f);
    GetEngine()
        .Tweens()
        .To(*image, &engine::Image::FillAmount, &engine::Image::SetFillAmount, 1.0f, SecondsPerTurn)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetIgnoreTimeScale(true)
        .SetOwner(Watch());
}

}  // namespace baize::shell
