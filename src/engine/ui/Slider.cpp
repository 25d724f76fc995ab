/*
 * Keeps a value within a range and shows it through the anchors of the fill and handle rectangles.
 * Presses and drags go to UpdateDrag, which turns the screen position into a fraction of the
 * track, and on through SetNormalizedValue to Set. Set is the only method that writes value_, so
 * clamping, rounding, redrawing and notifying all happen there.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/template/ReferenceMap.h"
#include "engine/ui/UiGeometry.h"

namespace baize::engine {

void Slider::SetRange(float min, float max) {
    min_ = min;
    // A maximum below the minimum collapses the range: SetRange(5, 2) gives 5..5 and the value
    // becomes 5.
    max_ = max < min ? min : max;
    Set(value_, true);
}

float Slider::NormalizedValue() const {
    // An empty range reads as 0 instead of dividing by zero.
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::SetNormalizedValue(float value) {
    if (std::isnan(value)) {
        return;
    }
    SetValue(min_ + (max_ - min_) * value);
}

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) {
        return;
    }
    float v = value < min_ ? min_ : (value > max_ ? max_ : value);
    if (wholeNumbers_) {
        v = std::round(v);
    }
    const bool changed = v != value_;
    value_ = v;
    // Runs even when the value is unchanged, because the range may have moved: 5 in 0..10 sits at
    // 0.5, but in 0..20 at 0.25.
    UpdateVisuals();
    // value_ is already stored here, so a listener that reads Value() sees the new one.
    if (changed && notify) {
        onValueChanged_->Invoke(value_);
    }
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const int axis = Axis();
    if (SceneObject* fill = fill_.Get(); fill && fill->HasRectLayout()) {
        RectLayout& l = fill->Layout();
        Vector2 anchorMin{0.0f, 0.0f};
        Vector2 anchorMax{1.0f, 1.0f};
        float& lo = axis == 0 ? anchorMin.x : anchorMin.y;
        float& hi = axis == 0 ? anchorMax.x : anchorMax.y;
        // The cross axis stays stretched over 0..1. At n = 0.25 the fill spans 0..0.25, or 0.75..1
        // when reversed.
        if (Reversed()) {
            lo = 1.0f - n;
        } else {
            hi = n;
        }
        l.anchorMin = anchorMin;
        l.anchorMax = anchorMax;
    }
    if (SceneObject* handle = handle_.Get(); handle && handle->HasRectLayout()) {
        RectLayout& l = handle->Layout();
        const float at = Reversed() ? 1.0f - n : n;
        if (axis == 0) {
            l.anchorMin = {at, 0.0f};
            l.anchorMax = {at, 1.0f};
        } else {
            l.anchorMin = {0.0f, at};
            l.anchorMax = {1.0f, at};
        }
    }
}

void Slider::UpdateDrag(const PointerEventData& data) {
    // The handle or fill moves within its parent; without either, within the slider itself.
    const SceneObject* area = &Object();
    if (SceneObject* h = handle_.Get(); h && h->Parent()) {
        area = h->Parent();
    } else if (SceneObject* f = fill_.Get(); f && f->Parent()) {
        area = f->Parent();
    }
    const auto local = UiGeometry::ScreenPointToLocal(*area, data.position);
    const LocalRect r = UiGeometry::RectOf(*area);
    if (!local) {
        return;
    }
    const int axis = Axis();
    const float size = axis == 0 ? r.width : r.height;
    if (size <= 0.0f) {
        return;
    }
    // With xMin -100 and width 200, a local x of 50 gives 0.75; reversed, that is passed on as
    // 0.25. The clamp below holds the value at an end when the pointer is dragged past it.
    float n = axis == 0 ? (local->x - r.xMin) / size : (local->y - r.yMin) / size;
    n = n < 0.0f ? 0.0f : (n > 1.0f ? 1.0f : n);
    SetNormalizedValue(Reversed() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button == 0 && IsInteractable()) {
        UpdateDrag(data);
    }
}

void Slider::OnDrag(PointerEventData& data) {
    if (data.button == 0 && IsInteractable()) {
        UpdateDrag(data);
    }
}

void Slider::RemapReferences(const ReferenceMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(fill_);
    map.Remap(handle_);
}

}  // namespace baize::engine
