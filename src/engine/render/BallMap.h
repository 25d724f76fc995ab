#pragma once

#include "engine/render/Geometry.h"
#include "engine/scene/Vector.h"

namespace baize::engine {

// How a ball's texture covers its surface: longitude across the map, latitude down it from the
// +y pole; the -z face (the one a camera looking along +z sees first) is the middle of the left
// half, the +z face the middle of the right half.
struct BallMap {
    // Texture coordinates (0..1, origin top-left) of a direction in the ball's own space.
    static Vec2 Coordinates(Vector3 direction);
    // The direction whose surface point a texture coordinate shows.
    static Vector3 Direction(Vec2 uv);
};

}  // namespace baize::engine
