#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class Image;
}

namespace baize::shell {

class Anchor;

// On the bubble: sizes its background and turns or mirrors it so that the arrow points at the
// side the anchor names.
class TooltipController : public engine::Cloneable<TooltipController> {
public:
    engine::Ref<engine::Image> Background;

    // The size is (width, height) for the middle rows and turned to (height, width) for the
    // top and bottom rows; scale and rotation as the anchor requires, the rest kept.
    void SetRectLayoutToBackground(float sizeDelta_x, float sizeDelta_y, const Anchor& anchore);
};

}  // namespace baize::shell
