/*
 * Draws a ball as a flat list of shaded triangles. A unit sphere grid is built once and shared by
 * all balls; each draw turns its directions by the object's rotation, projects them through the
 * camera, lights them per vertex and keeps the triangles facing the viewer. A translucent
 * highlight circle goes on top, so it has to be added after the mesh.
 */
#include "engine/world/BallRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/render/BallMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/world/Camera.h"

namespace baize::engine {
namespace {

// Light from the upper left, in front of the table.
const Vector3 kLight = Vector3{-0.35f, 0.45f, -0.82f}.Normalized();

// Directions and uvs run in parallel, one entry per grid vertex, and triangles index into both.
struct UnitSphere {
    std::vector<Vector3> directions;
    std::vector<Vec2> uvs;
    std::vector<std::array<int, 3>> triangles;
};

// A latitude-longitude grid; the seam's vertices are doubled so the texture never wraps.
const UnitSphere& Sphere() {
    static const UnitSphere sphere = [] {
        UnitSphere s;
        // One column more than the longitudes, because u = 0 and u = 1 are separate vertices in
        // the same direction. That makes 13 rows of 25, or 325 vertices.
        constexpr int columns = BallRenderer::kLongitudes + 1;
        for (int i = 0; i <= BallRenderer::kLatitudes; ++i) {
            for (int j = 0; j <= BallRenderer::kLongitudes; ++j) {
                const Vec2 uv{static_cast<float>(j) / BallRenderer::kLongitudes,
                              static_cast<float>(i) / BallRenderer::kLatitudes};
                s.uvs.push_back(uv);
                s.directions.push_back(BallMap::Direction(uv));
            }
        }
        for (int i = 0; i < BallRenderer::kLatitudes; ++i) {
            for (int j = 0; j < BallRenderer::kLongitudes; ++j) {
                // The four corners of a grid cell: for i = 1, j = 0 they are 25 and 26, with 50
                // and 51 in the next row.
                const int a = i * columns + j;
                const int b = a + 1;
                const int c = a + columns;
                const int d = c + 1;
                s.triangles.push_back({a, c, b});
                s.triangles.push_back({b, c, d});
            }
        }
        return s;
    }();
    return sphere;
}

}  // namespace

void BallRenderer::Draw(const WorldDrawContext& context) const {
    const SceneObject& object = Object();
    // Only the x scale sets the size, and a mirrored scale still gives a positive radius.
    const float radius = 0.5f * std::fabs(object.LossyScale().x);
    if (radius <= 0.0f) {
        return;
    }
    const UnitSphere& sphere = Sphere();
    const Vector3 centre = object.Position();
    const Quaternion rotation = object.Rotation();
    const Vector3 view = context.camera.Object().Rotation() * Vector3::Forward();
    const Color tint = Material().Tint();

    std::vector<Vector3> normals(sphere.directions.size());
    std::vector<MeshVertex> vertices(sphere.directions.size());
    for (size_t i = 0; i < sphere.directions.size(); ++i) {
        const Vector3 n = rotation * sphere.directions[i];
        normals[i] = n;
        const Vector3 screen = context.camera.WorldToScreenPoint(centre + radius * n);
        // Brightness runs from 0.45 on the side away from the light to 1.05 facing it, which is
        // why the channels are capped at 1 below.
        const float light = 0.45f + 0.6f * std::max(0.0f, Dot(n, kLight));
        vertices[i].position = context.ToDraw(screen);
        vertices[i].uv = sphere.uvs[i];
        vertices[i].color = Color{std::min(tint.r * light, 1.0f), std::min(tint.g * light, 1.0f),
                                  std::min(tint.b * light, 1.0f), tint.a};
    }
    std::vector<int> indices;
    // Room for about half of the 576 triangles, since the far side is dropped.
    indices.reserve(sphere.triangles.size() * 3 / 2 + 3);
    for (const auto& t : sphere.triangles) {
        // Only the half that faces the camera.
        const Vector3 n = normals[t[0]] + normals[t[1]] + normals[t[2]];
        // Only the sign matters, so the summed normal is not normalised. The front half of a
        // sphere does not overlap itself, so its triangles need no depth sorting.
        if (Dot(n, view) < 0.0f) {
            indices.insert(indices.end(), {t[0], t[1], t[2]});
        }
    }
    context.list.Mesh(Material().GetTexture(MaterialProperties::kMainTex), std::move(vertices),
                      std::move(indices));

    // The light's reflection.
    const Vector3 spot = context.camera.WorldToScreenPoint(centre + 0.55f * radius * kLight);
    const Vector3 rim = context.camera.WorldToScreenPoint(centre + Vector3{radius, 0, 0});
    const Vector3 mid = context.camera.WorldToScreenPoint(centre);
    // The ball's radius in pixels, measured by projecting a point one radius along world x, so the
    // highlight grows and shrinks with the zoom.
    const float pixels = std::hypot(rim.x - mid.x, rim.y - mid.y);
    context.list.Circle(context.ToDraw(spot), 0.16f * pixels, Color{1, 1, 1, 0.45f * tint.a});
}

}  // namespace baize::engine
