#include "shell/text/RepeatFadeInOutController.h"

#include "engine/loop/Engine.h"
#include "engine/ui/Image.h"

namespace baize::shell {

void RepeatFadeInOutController::OnCreate() {
    auto* image = GetComponent<engine::Image>();
    View = engine::Ref<engine::Image>(image);
    if (!image) {
        return;
    }
    auto& tweens = GetEngine().Tweens();
    tweens.CreateSequence()
        .Append(tweens.To(*image, &engine::Image::Alpha, &engine::Image::SetAlpha, Out, kHalfPeriod)
                    .SetEase(engine::Ease::InSine))
        .Append(tweens.To(*image, &engine::Image::Alpha, &engine::Image::SetAlpha, In, kHalfPeriod)
                    .SetEase(engine::Ease::InSine))
        .SetLoops(-1)
        .SetOwner(Watch());
}

void RepeatFadeInOutController::OnDestroy() {
    GetEngine().Tweens().KillByOwner(*this);
}

}  // namespace baize::shell
