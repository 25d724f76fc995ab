#pragma once

#include <array>
#include <vector>

#include "engine/render/Geometry.h"

namespace baize::engine {

// Signed area: positive for counter-clockwise points.
float SignedArea(const std::vector<Vec2>& points);

// Whether the closed polygon is strictly convex (collinear points make it not).
bool IsConvex(const std::vector<Vec2>& points);

// Counter-clockwise triangles covering a simple polygon of either winding (ear clipping).
// Empty when the polygon has no area or crosses itself.
std::vector<std::array<Vec2, 3>> Triangulate(const std::vector<Vec2>& points);

}  // namespace baize::engine
