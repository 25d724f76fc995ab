#pragma once

#include <cstdint>

namespace baize::engine {
struct RectLayout;
}

namespace baize::shell {

enum class AnchorHorizontal : std::int32_t { LEFT = 0, CENTER = 1, RIGHT = 2 };
enum class AnchorVertical : std::int32_t { TOP = 0, CENTER = 1, BOTTOM = 2 };

// Where a tooltip or a panel hangs on its parent: a horizontal and a vertical choice.
class Anchor {
public:
    Anchor(AnchorHorizontal horizontal, AnchorVertical vertical)
        : Horizontal(horizontal), Vertical(vertical) {}

    AnchorHorizontal Horizontal;
    AnchorVertical Vertical;

    // Both anchors of the rectangle to the chosen point (x 0, 0.5, 1 from left to right; y 1,
    // 0.5, 0 from top to bottom). A value outside the choices throws std::invalid_argument
    // "Unexpected anchor: {0}" with the value, the horizontal one checked first; the rectangle
    // is then left as it was.
    void ChangeAnchorInRectLayout(engine::RectLayout& rect) const;
};

}  // namespace baize::shell
