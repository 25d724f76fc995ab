/*
 * Narrows the raw image's texture rectangle once to suit the screen's shape; a later change of
 * screen size is not followed.
 */
#include "common/ui/RawImageAspectClipper.h"

#include "common/format/TintMath.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RawImage.h"
#include "engine/world/Screen.h"

namespace baize::common {

void RawImageAspectClipper::Start() {
    auto* image = GetComponent<engine::RawImage>();
    // A height of zero would make the ratio below a division by zero.
    if (!image || engine::Screen::Height() <= 0) {
        return;
    }
    const float ratio =
        static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    // The clip starts from the rectangle already set, so a crop configured on the image is taken
    // into account.
    const engine::UvRect current = image->GetUvRect();
    const UvRect clipped =
        ImageCrop::AspectClip(ratio, {current.x, current.y, current.width, current.height});
    image->SetUvRect({clipped.x, clipped.y, clipped.width, clipped.height});
}

}  // namespace baize::common
