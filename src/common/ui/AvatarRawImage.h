#pragma once

#include <string>

#include "engine/ui/Image.h"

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

// Crops the raw image on its object by the screen's aspect when it starts: the middle three
// quarters of the picture's width at 4:3, all of it at 16:9 and wider.
class RawImageAspectClipper : public engine::Cloneable<RawImageAspectClipper> {
protected:
    void Start() override;
};

}  // namespace baize::common
