/*
 * Converts between directions and texture coordinates on a sphere. The functions undo each other
 * except at the poles, where every u is the same point, and at the seam, where u 0 and 1 coincide.
 */
#include "engine/render/BallMap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace baize::engine {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}  // namespace

Vec2 BallMap::Coordinates(Vector3 direction) {
    const Vector3 d = direction.Normalized();
    const float longitude = std::atan2(d.z, d.x);
    // Rounding can push y slightly past 1, where acos would return NaN.
    const float latitude = std::acos(std::clamp(d.y, -1.0f, 1.0f));
    // For -z the longitude is -pi/2 and the latitude pi/2, which gives (0.25, 0.5).
    return {longitude / (2.0f * kPi) + 0.5f, latitude / kPi};
}

Vector3 BallMap::Direction(Vec2 uv) {
    const float longitude = (uv.x - 0.5f) * 2.0f * kPi;
    const float latitude = uv.y * kPi;
    const float ring = std::sin(latitude);
    return {ring * std::cos(longitude), std::cos(latitude), ring * std::sin(longitude)};
}

}  // namespace baize::engine
