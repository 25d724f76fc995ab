/*
 * Takes the size of the angle from the dot product and its sign from the cross product measured
 * against n.
 */
#include "common/format/Vector3Helper.h"

#include <algorithm>
#include <cmath>

namespace baize::common {

float Vector3Helper::SignedAngleBetween(engine::Vector3 a, engine::Vector3 b, engine::Vector3 n) {
    const float denominator = std::sqrt(engine::Dot(a, a) * engine::Dot(b, b));
    float angle = 0.0f;
    if (denominator >= 1e-15f) {
        // Rounding can push the cosine just past 1, where acos would return NaN.
        angle = std::acos(std::clamp(engine::Dot(a, b) / denominator, -1.0f, 1.0f)) * 57.29578f;
    }
    const float side = engine::Dot(n, engine::Cross(a, b));
    return side < 0.0f ? -angle : angle;
}

}  // namespace baize::common
