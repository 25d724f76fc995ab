#pragma once

#include "engine/scene/Vector.h"

namespace baize::engine {

// A resolved rectangle in its parent rectangle's space (x, y is the lower-left corner).
struct LayoutRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend constexpr bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

// Rectangle layout of an interface object: placed relative to the anchors in its parent's
// rectangle. The offsets are derived from anchored position, size delta and pivot, so setting
// an offset moves or resizes the rectangle the way the other fields say.
struct RectLayout {
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};

    // Lower-left corner relative to the lower-left anchor.
    Vector2 OffsetMin() const { return anchoredPosition - Scale(sizeDelta, pivot); }
    // Upper-right corner relative to the upper-right anchor.
    Vector2 OffsetMax() const {
        return anchoredPosition + Scale(sizeDelta, Vector2{1.0f - pivot.x, 1.0f - pivot.y});
    }
    void SetOffsetMin(Vector2 value) {
        const Vector2 delta = value - OffsetMin();
        sizeDelta = sizeDelta - delta;
        anchoredPosition = anchoredPosition + Scale(delta, Vector2{1.0f - pivot.x, 1.0f - pivot.y});
    }
    void SetOffsetMax(Vector2 value) {
        const Vector2 delta = value - OffsetMax();
        sizeDelta = sizeDelta + delta;
        anchoredPosition = anchoredPosition + Scale(delta, pivot);
    }

    // This rectangle inside the given parent rectangle.
    LayoutRect Resolve(const LayoutRect& parent) const {
        const float minX = parent.x + parent.width * anchorMin.x + OffsetMin().x;
        const float minY = parent.y + parent.height * anchorMin.y + OffsetMin().y;
        const float maxX = parent.x + parent.width * anchorMax.x + OffsetMax().x;
        const float maxY = parent.y + parent.height * anchorMax.y + OffsetMax().y;
        return {minX, minY, maxX - minX, maxY - minY};
    }

    friend bool operator==(const RectLayout&, const RectLayout&) = default;
};

}  // namespace baize::engine
