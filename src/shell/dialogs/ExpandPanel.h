#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace baize::shell {

// Stacks the direct children that have a rectangle (HORIZONTAL: from the top down, centred;
// VERTICAL: side by side from the left) and sizes itself around them; the spacing after the
// last child is part of the size. Runs when it starts.
class ExpandPanel : public engine::Cloneable<ExpandPanel> {
public:
    enum class Axis : std::int32_t { HORIZONTAL = 0, VERTICAL = 1 };
    struct Offsets {
        float Left = 0.0f;
        float Right = 0.0f;
        float Top = 0.0f;
        float Button = 0.0f;  // the bottom
    };

    Axis ExpandAxis = Axis::HORIZONTAL;
    Offsets Padding;
    float Spacing = 0.0f;

    float expandAxisSize = 0.0f;
    float constAxisSize = 0.0f;

    void Expand();

protected:
    void Start() override { Expand(); }
};

}  // namespace baize::shell
