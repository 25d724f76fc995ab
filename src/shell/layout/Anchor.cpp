/*
 * Turns the two enum choices into one normalised point and writes it to both anchors of a
 * rectangle. Both lookups finish before the first write, which is why a throw cannot leave the
 * rectangle half changed.
 */
#include "shell/layout/Anchor.h"

#include <stdexcept>
#include <string>

#include "engine/scene/RectLayout.h"

namespace baize::shell {

namespace {

// Being noreturn lets XOf and YOf end in this call without a return value.
[[noreturn]] void Unexpected(std::int32_t value) {
    throw std::invalid_argument("Unexpected anchor: " + std::to_string(value));
}

float XOf(AnchorHorizontal horizontal) {
    switch (horizontal) {
    case AnchorHorizontal::LEFT:
        return 0.0f;
    case AnchorHorizontal::CENTER:
        return 0.5f;
    case AnchorHorizontal::RIGHT:
        return 1.0f;
    }
    // Reached only by a number cast to the enum, such as 7.
    Unexpected(static_cast<std::int32_t>(horizontal));
}

float YOf(AnchorVertical vertical) {
    switch (vertical) {
    case AnchorVertical::TOP:
        return 1.0f;
    case AnchorVertical::CENTER:
        return 0.5f;
    case AnchorVertical::BOTTOM:
        return 0.0f;
    }
    Unexpected(static_cast<std::int32_t>(vertical));
}

}  // namespace

void Anchor::ChangeAnchorInRectLayout(engine::RectLayout& rect) const {
    const float x = XOf(Horizontal);
    const float y = YOf(Vertical);
    // Equal minimum and maximum make the anchor a point, not a stretch: RIGHT with TOP gives {1,
    // 1} twice.
    rect.anchorMin = {x, y};
    rect.anchorMax = {x, y};
}

}  // namespace baize::shell
