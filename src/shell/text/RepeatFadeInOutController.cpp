#include "shell/text/RepeatFadeInOutController.h"

#include <memory>

#include "engine/loop/Engine.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"

namespace baize::shell {

void RepeatFadeInOutController::OnCreate() {
    auto* image = GetComponent<engine::Image>();
    View = engine::Ref<engine::Image>(image);
    if (!image) {
        return;
    }
    // One endless tween over both halves, so that every cycle starts where the first did
    // (the image's alpha when it was created) and none drifts by a frame.
    const float start = image->Alpha();
    const engine::Ref<engine::Image> view = View;
    auto phase = std::make_shared<float>(0.0f);
    GetEngine()
        .Tweens()
        .To<float>([] { return 0.0f; }, [phase](float value) { *phase = value; },
                   2.0f * kHalfPeriod, 2.0f * kHalfPeriod)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1)
        .SetOwner(Watch())
        .OnUpdate([view, phase, start, out = Out, in = In] {
            auto* target = view.Get();
            if (!target) {
                return;
            }
            const bool first = *phase < kHalfPeriod;
            const float t = engine::EvaluateEase(
                engine::Ease::InSine, (first ? *phase : *phase - kHalfPeriod) / kHalfPeriod);
            target->SetAlpha(first ? start + (out - start) * t : out + (in - out) * t);
        });
}

void RepeatFadeInOutController::OnDestroy() {
    GetEngine().Tweens().KillByOwner(*this);
}

}  // namespace baize::shell
