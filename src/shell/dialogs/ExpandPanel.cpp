/*
 * Places the children one after another along the expand axis, then sizes its own rectangle to
 * enclose them. While the loop runs, expandAxisSize is the offset of the next child, and
 * afterwards it is the total extent; constAxisSize is the largest child across that axis. Both
 * start from zero on each call, so Expand can be repeated.
 */
#include "shell/dialogs/ExpandPanel.h"

#include <algorithm>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutGroup.h"

namespace baize::shell {

void ExpandPanel::Expand() {
    std::vector<engine::SceneObject*> children;
    for (size_t i = 0; i < Object().ChildCount(); ++i) {
        engine::SceneObject& child = Object().Child(i);
        if (child.HasRectLayout()) {
            children.push_back(&child);
        }
    }
    expandAxisSize = 0.0f;
    constAxisSize = 0.0f;
    // With nothing to stack the rectangle keeps its previous size, although both extents now read
    // zero.
    if (children.empty()) {
        return;
    }
    const bool horizontal = ExpandAxis == Axis::HORIZONTAL;
    for (engine::SceneObject* child : children) {
        engine::RectLayout& layout = child->Layout();
        const engine::Vector2 anchor =
            horizontal ? engine::Vector2{0.5f, 1.0f} : engine::Vector2{0.0f, 0.5f};
        // With both anchors on one point, sizeDelta is the actual size of the child, which the
        // lines below rely on.
        layout.anchorMin = layout.anchorMax = layout.pivot = anchor;
        // Fitted texts and rows take their size from their content; bring it up to date first.
        engine::LayoutRebuilder::Rebuild(*child);
        const float width = layout.sizeDelta.x;
        const float height = layout.sizeDelta.y;
        if (horizontal) {
            layout.anchoredPosition = {(Padding.Left - Padding.Right) * 0.5f,
                                       -expandAxisSize - Padding.Top};
            constAxisSize = std::max(constAxisSize, width);
            // Example with padding 40, spacing 30 and heights 100 and 200: the children sit at -40
            // and -170, the extent becomes 130 + 230 = 360, and the panel is 440 high.
            expandAxisSize += height + Spacing;
            engine::Log::Info("H: ", height, ", W: ", width);
        } else {
            layout.anchoredPosition = {expandAxisSize + Padding.Left,
                                       (Padding.Top - Padding.Button) * -0.5f};
            constAxisSize = std::max(constAxisSize, height);
            expandAxisSize += width + Spacing;
        }
    }
    engine::RectLayout& own = Object().AddRectLayout();
    own.sizeDelta = horizontal ? engine::Vector2{Padding.Left + Padding.Right + constAxisSize,
                                                 Padding.Top + Padding.Button + expandAxisSize}
                               : engine::Vector2{Padding.Left + Padding.Right + expandAxisSize,
                                                 Padding.Top + Padding.Button + constAxisSize};
}

}  // namespace baize::shell
