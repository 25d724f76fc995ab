/*
 * Measures the sideways travel from press to release: with Sensitive at 50, -60 calls LeftSwipe,
 * 50 calls RightSwipe and 49 neither.
 */
#include "common/ui/SwipeController.h"

#include <cmath>

namespace baize::common {

void SwipeController::OnPointerUp(engine::PointerEventData& data) {
    const float d = data.position.x - downPosition_.x;
    if (std::fabs(d) < Sensitive) {
        return;
    }
    const auto& callback = d < 0.0f ? LeftSwipe : RightSwipe;
    if (callback) {
        callback();
    }
}

}  // namespace baize::common
