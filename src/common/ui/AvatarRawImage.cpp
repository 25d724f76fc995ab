/*
 * Shows a picture through a square window at its centre, set as the texture rectangle, and adds
 * crop-independent corner coordinates to the mesh that the base class builds.
 */
#include "common/ui/AvatarRawImage.h"

#include "common/format/TintMath.h"
#include "engine/scene/SceneObject.h"

namespace baize::common {

void AvatarRawImage::SetCenterTexture(const std::string& texture, int width, int height) {
    // Returning early keeps the picture and crop already set.
    if (texture.empty() || width <= 0 || height <= 0) {
        return;
    }
    const UvRect crop = ImageCrop::CenterSquare(width, height);
    SetUvRect({crop.x, crop.y, crop.width, crop.height});
    SetTexture(texture);
}

void AvatarRawImage::PopulateMesh(engine::UiMesh& mesh) const {
    // The mesh may already hold vertices, so the corners are counted from where this image's own
    // begin.
    const size_t first = mesh.vertices.size();
    RawImage::PopulateMesh(mesh);
    // Corners come bottom-left, top-left, top-right, bottom-right.
    const engine::Vector2 unit[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (size_t i = 0; i < 4 && first + i < mesh.vertices.size(); ++i) {
        mesh.vertices[first + i].uv1 = unit[i];
    }
}

}  // namespace baize::common
