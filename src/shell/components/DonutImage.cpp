/*
 * Rebuilds a four-vertex quad as a hollow frame: eight vertices are computed from the quad's size
 * and the insets, and the indices lay four bands round the hole. Texture coordinates follow the
 * same fractions as the positions, so the picture is cut out rather than squeezed.
 */
#include "shell/components/DonutImage.h"

#include <cmath>

namespace baize::shell {

void DonutImage::ModifyMesh(engine::UiMesh& mesh) const {
    if (mesh.vertices.size() != 4) {
        return;  // not the plain quad this frame is made from
    }
    // The quad as a triangle stream: lower-left, upper-left, upper-right, upper-right,
    // lower-right, lower-left.
    const auto& q = mesh.vertices;
    // Entries 3 and 5 repeat corners 2 and 0 and are not indexed below, but they make the first
    // added vertex number 6.
    std::vector<engine::UiVertex> v = {q[0], q[1], q[2], q[2], q[3], q[0]};
    const float w = std::abs(v[0].position.x - v[2].position.x);
    const float h = std::abs(v[0].position.y - v[1].position.y);
    const float ou = v[0].uv0.x;
    const float ov = v[0].uv0.y;
    const float su = std::abs(v[0].uv0.x - v[2].uv0.x);
    const float sv = std::abs(v[0].uv0.y - v[1].uv0.y);

    auto add = [&](float x, float y, float fu, float fv) {
        engine::UiVertex vertex;
        vertex.position = {x, y, 0.0f};
        vertex.color = engine::Color::White();
        vertex.uv0 = {ou + su * fu, ov + sv * fv};
        v.push_back(vertex);
    };
    // Positions are measured from the centre, so the quad must be centred on the origin. For a
    // width of 200 and left = 0.094, x is -100 + 18.8 = -81.2, with u at 0.094 of the sprite's
    // width.
    add(-w / 2 + w * left, -h / 2 + h * bottom, left, bottom);       // 6
    add(-w / 2 + w * left, h / 2 - h * top, left, 1 - top);          // 7
    add(w / 2 - w * right, h / 2 - h * top, 1 - right, 1 - top);     // 8
    add(w / 2 - w * right, -h / 2 + h * bottom, 1 - right, bottom);  // 9
    add(-w / 2, -h / 2 + h * bottom, 0, bottom);                     // 10
    add(-w / 2, h / 2 - h * top, 0, 1 - top);                        // 11
    add(w / 2, h / 2 - h * top, 1, 1 - top);                         // 12
    add(w / 2, -h / 2 + h * bottom, 1, bottom);                      // 13

    mesh.vertices = std::move(v);
    // Every triangle winds the same way as the corners 0, 1, 2. The rectangle 6, 7, 8, 9 is the
    // hole and is covered by none of them.
    mesh.indices = {11, 1,  2,  2,  12, 11,  // top band
                    0,  10, 13, 13, 4,  0,   // bottom band
                    10, 11, 7,  7,  6,  10,  // left band
                    9,  8,  12, 12, 13, 9};  // right band
}

}  // namespace baize::shell
