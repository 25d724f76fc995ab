/*
 * Fills the second texture coordinate of a quad's vertices by their position in the list, not by
 * their coordinates. Callers must therefore deliver the corners in the order of kCorners.
 */
#include "lobby/cards/ImageTwoUV.h"

namespace baize::lobby {
namespace {

// Bottom-left, top-left, top-right, bottom-right.
constexpr engine::Vector2 kCorners[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};

}  // namespace

void ImageTwoUV::ModifyVertices(std::vector<engine::UiVertex>& vertices) {
    if (vertices.size() == 6) {
        // Two triangles of a quad: corners 0, 1, 2 and 2, 3, 0.
        constexpr int kTriangleCorners[6] = {0, 1, 2, 2, 3, 0};
        // Corners 0 and 2 lie on the shared diagonal and come up twice: vertices 2 and 3 both get
        // (1, 1).
        for (size_t i = 0; i < 6; ++i) {
            vertices[i].uv1 = kCorners[kTriangleCorners[i]];
        }
    } else if (vertices.size() == 4) {
        for (size_t i = 0; i < 4; ++i) {
            vertices[i].uv1 = kCorners[i];
        }
    }
}

void ImageTwoUV::ModifyMesh(engine::UiMesh& mesh) const {
    ModifyVertices(mesh.vertices);
}

}  // namespace baize::lobby
