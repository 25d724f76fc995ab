/*
 * Watches the ScrollRect on the same object and takes over its position once a drag has ended and
 * slowed. Update moves through three phases: dragging, coasting and snapping, held in the
 * wasDragging_ and snapping_ flags. While snapping, each Update asks NearestPagePosition for the
 * target and moves part of the way there.
 */
#include "engine/ui/SnapScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollRect.h"

namespace baize::engine {

int SnapScroll::PageCount() const {
    const ScrollRect* scroll = GetComponent<ScrollRect>();
    SceneObject* content = scroll ? scroll->Content() : nullptr;
    if (!content) {
        return 0;
    }
    int count = 0;
    for (size_t i = 0; i < content->ChildCount(); ++i) {
        if (content->Child(i).ActiveSelf()) {
            ++count;
        }
    }
    return count;
}

float SnapScroll::NearestPagePosition() const {
    const ScrollRect* scroll = GetComponent<ScrollRect>();
    const int pages = PageCount();
    if (!scroll || pages <= 0) {
        return -1.0f;
    }
    if (pages == 1) {
        return 0.0f;
    }
    const float steps = static_cast<float>(pages - 1);
    // Pages are taken as evenly spaced over 0..1. With 5 pages there are 4 steps, so 0.6 becomes
    // 2.4, rounds to 2 and gives 0.5. The clamp keeps an overscrolled position on the first or
    // last page.
    const float current = std::clamp(scroll->HorizontalNormalizedPosition(), 0.0f, 1.0f);
    return std::round(current * steps) / steps;
}

void SnapScroll::Start() {
    if (auto* scroll = GetComponent<ScrollRect>()) {
        scroll->SetHorizontalNormalizedPosition(std::clamp(startPosition_, 0.0f, 1.0f));
    }
}

void SnapScroll::Update() {
    auto* scroll = GetComponent<ScrollRect>();
    if (!scroll) {
        return;
    }
    // A new drag cancels a running snap, so the two never both set the position.
    if (scroll->Dragging()) {
        *wasDragging_ = true;
        *snapping_ = false;
        return;
    }
    if (*wasDragging_ && std::fabs(scroll->Velocity().x) < kSettleSpeed) {
        *wasDragging_ = false;
        *snapping_ = true;
    }
    if (!*snapping_) {
        return;
    }
    const float target = NearestPagePosition();
    if (target < 0.0f) {
        *snapping_ = false;
        return;
    }
    const float dt = GetEngine().GetTime().UnscaledDeltaTime();
    const float current = scroll->HorizontalNormalizedPosition();
    // Exponential approach: frame-rate independent, no overshoot.
    const float k = snapTime_ > 0.0f ? 1.0f - std::exp(-3.0f * dt / snapTime_) : 1.0f;
    // With snapTime_ 0.15 and dt 0.05, k is about 0.63, so 0.6 moves to about 0.537 on the way to
    // 0.5. The small threshold below ends an approach that would otherwise never quite arrive.
    float next = current + (target - current) * k;
    if (std::fabs(target - next) < 1e-4f) {
        next = target;
        *snapping_ = false;
    }
    scroll->SetHorizontalNormalizedPosition(next);  // also stops the inertia
}

}  // namespace baize::engine
