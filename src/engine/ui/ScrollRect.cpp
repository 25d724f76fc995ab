/*
 * Moves a content rectangle by changing its anchoredPosition, measuring both content and view in
 * the viewport's local space. The drag handlers place the content from the pointer, and Update
 * then measures its speed or, once released, carries on with inertia, spring or clamping.
 * CalculateOffset is the shared test for how far the content has left its edges. In this code
 * SetContentPosition is the one place that writes the position, so axis locks and the change event
 * are handled there.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/loop/Engine.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/UiGeometry.h"

namespace baize::engine {
namespace {

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Softens a stretch beyond the edge so that it grows ever more slowly and stays below viewSize. A
// stretch of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43; the sign is kept.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // True when the step has passed the target, or started on it; the value then snaps there and
    // the velocity becomes 0, so the spring does not swing back and forth.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = dt > 0.0f ? (output - target) / dt : 0.0f;
    }
    return output;
}

}  // namespace

SceneObject* ScrollRect::Viewport() const {
    SceneObject* v = viewport_.Get();
    return v ? v : &Object();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const LocalRect r = UiGeometry::RectOf(*Viewport());
    return {{r.xMin, r.yMin}, {r.xMax(), r.yMax()}};
}

// Returns the upright box around the content in viewport space. Without usable content it returns
// the view itself, which makes the hidden size and the offsets 0, so callers need no special case.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    SceneObject* content = content_.Get();
    if (!content || !content->HasRectLayout()) {
        return ViewBounds();
    }
    const auto toView = UiGeometry::LocalToCanvas(*Viewport()).Inverse();
    if (!toView) {
        return ViewBounds();
    }
    // The right-hand transform applies first: content to canvas, then canvas to viewport.
    const Affine2 m = *toView * UiGeometry::LocalToCanvas(*content);
    Vector3 corners[4];
    UiGeometry::GetLocalCorners(*content, corners);
    Bounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
             {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (const Vector3& c : corners) {
        const Vector2 p = m.Apply({c.x, c.y});
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view counts as filling it, placed by its pivot.
    const Bounds view = ViewBounds();
    const Vector2 pivot = content->Layout().pivot;
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = At(view.Size(), axis) - At(b.Size(), axis);
        // With a view of 300, content of 200 and a pivot at 1, the 100 missing are all added at
        // the lower end, so the content's upper edge is the one held to the view.
        if (excess > 0.0f) {
            At(b.min, axis) -= excess * At(pivot, axis);
            At(b.max, axis) += excess * (1.0f - At(pivot, axis));
        }
    }
    return b;
}

// Returns the correction that brings the content, once moved by delta, back to covering the view.
// With a view of 0..100 and content of -50..150, a delta of 70 puts the lower edge at 20 and
// returns -20. Locked axes and Unrestricted movement give 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movement_ == MovementType::Unrestricted) {
        return offset;
    }
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal_ : vertical_)) {
            continue;
        }
        const float min = At(content.min, axis) + At(delta, axis);
        const float max = At(content.max, axis) + At(delta, axis);
        const float minOffset = At(view.min, axis) - min;
        const float maxOffset = At(view.max, axis) - max;
        // ContentBounds is at least as large as the view, so a gap can open at only one end at a
        // time. The small tolerance keeps rounding errors from counting as a gap.
        if (minOffset < -0.001f) {
            At(offset, axis) = minOffset;
        } else if (maxOffset > 0.001f) {
            At(offset, axis) = maxOffset;
        }
    }
    return offset;
}

float ScrollRect::NormalizedAlong(int axis) const {
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const float hidden = At(content.Size(), axis) - At(view.Size(), axis);
    if (hidden <= 0.0f) {
        return At(view.min, axis) > At(content.min, axis) ? 1.0f : 0.0f;
    }
    return (At(view.min, axis) - At(content.min, axis)) / hidden;
}

// The inverse of NormalizedAlong: finds where the content's lower edge must lie and shifts the
// position by the difference. NaN is refused because it would stick in the layout position. The
// value is not limited to 0..1.
void ScrollRect::SetNormalizedAlong(int axis, float value) {
    SceneObject* content = content_.Get();
    if (!content || !content->HasRectLayout() || std::isnan(value)) {
        return;
    }
    const Bounds view = ViewBounds();
    const Bounds bounds = ContentBounds();
    const float hidden = At(bounds.Size(), axis) - At(view.Size(), axis);
    const float targetMin = At(view.min, axis) - value * std::max(0.0f, hidden);
    Vector2 position = content->Layout().anchoredPosition;
    At(position, axis) += targetMin - At(bounds.min, axis);
    SetContentPosition(position);
    At(*velocity_, axis) = 0.0f;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    // Each axis is set by itself, so listeners can be called twice, the first time with the old y.
    SetNormalizedAlong(0, position.x);
    SetNormalizedAlong(1, position.y);
}

void ScrollRect::SetContentPosition(Vector2 position) {
    SceneObject* content = content_.Get();
    if (!content || !content->HasRectLayout()) {
        return;
    }
    Vector2& current = content->Layout().anchoredPosition;
    if (!horizontal_) {
        position.x = current.x;
    }
    if (!vertical_) {
        position.y = current.y;
    }
    if (position == current) {
        return;
    }
    // Written before the event so that NormalizedPosition reports the new place. An unchanged
    // position returned above, so listeners hear only real changes.
    current = position;
    onValueChanged_->Invoke(NormalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    SceneObject* content = content_.Get();
    if (data.button != 0 || !IsActiveAndEnabled() || !content || !content->HasRectLayout()) {
        return;
    }
    // Measured against the viewport rather than the content, because the content moves under the
    // pointer during the drag.
    const auto local = UiGeometry::ScreenPointToLocal(*Viewport(), data.position);
    if (!local) {
        return;
    }
    *pointerStart_ = *local;
    *contentStart_ = content->Layout().anchoredPosition;
    *dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    SceneObject* content = content_.Get();
    if (!*dragging_ || !content || !content->HasRectLayout()) {
        return;
    }
    const auto local = UiGeometry::ScreenPointToLocal(*Viewport(), data.position);
    if (!local) {
        return;
    }
    // Worked out from the start of the drag rather than added up per event, so edge corrections do
    // not build up and the content meets the pointer again on the way back.
    Vector2 position = *contentStart_ + (*local - *pointerStart_);
    const Vector2 offset = CalculateOffset(position - content->Layout().anchoredPosition);
    position = position + offset;
    // The offset has just put the content back at the edge; subtracting its softened form lets it
    // stick out a little. An offset of -100 in a view of 200 leaves it about 43 past the edge.
    if (movement_ == MovementType::Elastic) {
        const Vector2 viewSize = ViewBounds().Size();
        position.x -= RubberDelta(offset.x, viewSize.x);
        position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button == 0) {
        *dragging_ = false;
    }
}

void ScrollRect::Update() {
    SceneObject* content = content_.Get();
    if (!content || !content->HasRectLayout()) {
        return;
    }
    // Unscaled time keeps scrolling independent of the game's time scale. The check below also
    // protects the division by dt further down.
    const float dt = GetEngine().GetTime().UnscaledDeltaTime();
    if (dt <= 0.0f) {
        return;
    }
    Vector2 position = content->Layout().anchoredPosition;
    const Vector2 offset = CalculateOffset({});
    Vector2& velocity = *velocity_;
    if (!*dragging_ && (!(offset == Vector2{}) || !(velocity == Vector2{}))) {
        for (int axis = 0; axis < 2; ++axis) {
            // An axis out of bounds is pulled back by the spring even with inertia off. Speeds
            // below 1 unit a second count as standing still, so the motion does end.
            if (movement_ == MovementType::Elastic && At(offset, axis) != 0.0f) {
                float speed = At(velocity, axis);
                At(position, axis) =
                    SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed,
                               elasticity_, dt);
                At(velocity, axis) = std::fabs(speed) < 1.0f ? 0.0f : speed;
            } else if (inertia_) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at
                // 0.135, a velocity of 1000 is about 367 after half a second, however many frames
                // that took.
                At(velocity, axis) *= std::pow(deceleration_, dt);
                if (std::fabs(At(velocity, axis)) < 1.0f) {
                    At(velocity, axis) = 0.0f;
                }
                At(position, axis) += At(velocity, axis) * dt;
            } else {
                At(velocity, axis) = 0.0f;
            }
        }
        if (movement_ == MovementType::Clamped) {
            // Checks the position about to be set, not the current one, so clamped content does
            // not show past the edge even for one frame.
            const Vector2 clamp = CalculateOffset(position - content->Layout().anchoredPosition);
            position = position + clamp;
            // Hitting an edge stops the motion along that axis.
            if (clamp.x != 0.0f) {
                velocity.x = 0.0f;
            }
            if (clamp.y != 0.0f) {
                velocity.y = 0.0f;
            }
        }
        SetContentPosition(position);
    }
    // Measures the drag's speed so that the release can continue it. Blending by dt * 10 evens out
    // jerky input: a frame of 0.02 s takes a fifth of the new speed, one of 0.1 s or longer takes
    // all of it. previousPosition_ is also stored while not dragging, so a new drag starts from a
    // recent place.
    if (*dragging_ && inertia_) {
        const Vector2 current = content->Layout().anchoredPosition;
        const Vector2 fresh = (current - *previousPosition_) * (1.0f / dt);
        velocity = velocity + (fresh - velocity) * std::min(1.0f, dt * 10.0f);
    }
    *previousPosition_ = content->Layout().anchoredPosition;
}

// Both object references have to go through the map; a Ref member added later needs its own line
// here.
void ScrollRect::RemapReferences(const ReferenceMap& map) {
    map.Remap(content_);
    map.Remap(viewport_);
}

}  // namespace baize::engine
