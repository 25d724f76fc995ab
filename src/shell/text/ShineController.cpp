/*
 * Runs an endless show, slide and hide cycle on the image of its own object. OnCreate notes the
 * start position and schedules StartSweeping, which builds a single looping sequence; OnDestroy
 * kills that sequence through its target, the image.
 */
#include "shell/text/ShineController.h"

#include "engine/loop/Engine.h"
#include "engine/ui/Image.h"

namespace baize::shell {

void ShineController::OnCreate() {
    auto* image = GetComponent<engine::Image>();
    View = engine::Ref<engine::Image>(image);
    if (!image || !Object().HasRectLayout()) {
        return;
    }
    // Read before anything moves, since the far end and the reset of each cycle both derive from
    // it: from -150 the stripe slides to 150.
    const float x0 = Object().Layout().anchoredPosition.x;
    engine::Ref<ShineController> self(this);
    GetEngine()
        .Tweens()
        .DelayedCall(
            initialDelay,
            [self, x0] {
                if (auto* shine = self.Get()) {
                    shine->StartSweeping(x0);
                }
            },
            true)
        .SetOwner(Watch());
}

void ShineController::StartSweeping(float x0) {
    engine::Image* image = View.Get();
    if (!image) {
        return;
    }
    engine::Ref<engine::Image> view = View;
    engine::SceneObject* object = &Object();
    auto& tweens = GetEngine().Tweens();
    tweens.CreateSequence()
        .AppendInterval(interval)
        .AppendCallback([view] {
            if (auto* v = view.Get()) {
                v->SetEnabled(true);
            }
        })
        .Append(tweens.MoveAnchoredX(*object, -x0, duration).SetEase(engine::Ease::Linear))
        .AppendCallback([view, x0] {
            if (auto* v = view.Get()) {
                v->SetEnabled(false);
                // Put back while hidden, so the jump is not seen. Without it the next cycle would
                // start at -x0 and have no distance left to slide.
                v->Object().Layout().anchoredPosition.x = x0;
            }
        })
        .SetLoops(-1)
        .SetTarget(image, image->Watch());
}

void ShineController::OnDestroy() {
    if (auto* image = View.Get()) {
        GetEngine().Tweens().KillByTarget(image);
    }
}

}  // namespace baize::shell
