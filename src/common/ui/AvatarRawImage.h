#pragma once

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

namespace baize::common {

// A raw image for avatars: pictures are cropped to their centred square, and the second texture
// channel of each corner carries the corner's unit position so the material can mask the picture
// (to a circle, say) whatever the crop.
class AvatarRawImage : public engine::Cloneable<AvatarRawImage, engine::RawImage> {
public:
    // Nothing for a missing texture (no name or no size).
    void SetCenterTexture(const std::string& texture, int width, int height);

protected:
    void PopulateMesh(engine::UiMesh& mesh) const override;
};

}  // namespace baize::common
