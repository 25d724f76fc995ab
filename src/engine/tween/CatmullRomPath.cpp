/*
 * Samples a Catmull-Rom curve once, in the constructor, into a table that pairs travelled distance
 * with curve parameter. Evaluate looks up a distance in that table and passes the matching
 * parameter to EvaluateParameter, which computes the point itself.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>
#include <cmath>

namespace baize::engine {

CatmullRomPath::CatmullRomPath(std::vector<Vector3> points, int samplesPerSegment)
    : points_(std::move(points)) {
    // Without a segment the table stays empty and the length 0; Evaluate then returns the single
    // point or a zero vector.
    if (points_.size() < 2) {
        return;
    }
    const int segments = static_cast<int>(points_.size()) - 1;
    const int samples = segments * std::max(1, samplesPerSegment);
    Vector3 previous = points_.front();
    distances_.push_back(0.0f);
    parameters_.push_back(0.0f);
    for (int i = 1; i <= samples; ++i) {
        // Three points with 24 samples per segment give 48 samples over 2 segments, so sample 12
        // has u = 0.5.
        const float u = static_cast<float>(segments) * static_cast<float>(i) / samples;
        const Vector3 p = EvaluateParameter(u);
        length_ += Distance(previous, p);
        distances_.push_back(length_);
        parameters_.push_back(u);
        previous = p;
    }
}

Vector3 CatmullRomPath::EvaluateParameter(float u) const {
    if (points_.empty()) {
        return {};
    }
    if (points_.size() == 1) {
        return points_.front();
    }
    const int segments = static_cast<int>(points_.size()) - 1;
    u = std::clamp(u, 0.0f, static_cast<float>(segments));
    // At the curve's end u equals the segment count; the cap keeps the last segment, with t = 1,
    // instead of reading past the points.
    const int i = std::min(static_cast<int>(std::floor(u)), segments - 1);
    const float t = u - static_cast<float>(i);
    const Vector3 p1 = points_[static_cast<size_t>(i)];
    const Vector3 p2 = points_[static_cast<size_t>(i + 1)];
    // Mirrored end points keep the curve's ends straight toward their neighbours.
    const Vector3 p0 = i > 0 ? points_[static_cast<size_t>(i - 1)] : p1 * 2.0f - p2;
    const Vector3 p3 = i + 2 <= segments ? points_[static_cast<size_t>(i + 2)] : p2 * 2.0f - p1;
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
                   (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3);
}

Vector3 CatmullRomPath::Evaluate(float fraction) const {
    if (points_.size() < 2 || length_ <= 0.0f) {
        return points_.empty() ? Vector3{} : points_.front();
    }
    const float target = std::clamp(fraction, 0.0f, 1.0f) * length_;
    const auto it = std::lower_bound(distances_.begin(), distances_.end(), target);
    if (it == distances_.begin()) {
        return points_.front();
    }
    if (it == distances_.end()) {
        return points_.back();
    }
    // The target lies between samples lo and hi. With distances 0, 4, 10 and a target of 7, hi is
    // 2 and f is 0.5.
    const size_t hi = static_cast<size_t>(it - distances_.begin());
    const size_t lo = hi - 1;
    const float span = distances_[hi] - distances_[lo];
    const float f = span > 0.0f ? (target - distances_[lo]) / span : 0.0f;
    return EvaluateParameter(parameters_[lo] + (parameters_[hi] - parameters_[lo]) * f);
}

}  // namespace baize::engine
