/*
 * Tweens the object's scale on press and release. Both targets are computed from baseScale, not
 * from the scale of the moment, so quick repeated presses do not add up.
 */
#include "shell/components/OnTouchScalerController.h"

#include <algorithm>

#include "engine/loop/Engine.h"

namespace baize::shell {

void OnTouchScalerController::OnPointerDown(engine::PointerEventData& /*data*/) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    // A scaleValue of 0.1 gives 1.1; 0.5 is clamped to 0.2 and gives 1.2.
    const float grow = 1.0f + std::clamp(scaleValue, -kMaxScaleValue, kMaxScaleValue);
    GetEngine().Tweens().ScaleTo(Object(), baseScale * grow, kDuration);
}

void OnTouchScalerController::OnPointerUp(engine::PointerEventData& /*data*/) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    GetEngine().Tweens().ScaleTo(Object(), baseScale, kDuration);
}

void OnTouchScalerController::OnDestroy() {
    GetEngine().Tweens().KillByTarget(&Object());
}

}  // namespace baize::shell
