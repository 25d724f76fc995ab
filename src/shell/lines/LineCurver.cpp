/*
 * Samples a Bezier curve at even steps of t and stores the points that GetPoints returns.
 */
#include "shell/lines/LineCurver.h"

#include <algorithm>

namespace baize::shell {

const std::vector<engine::Vector3>& LineCurver::CalculateSmoothCurve() {
    const int steps = std::clamp(smoothness, kMinSmoothness, kMaxSmoothness);
    // Four control points with a smoothness of 5 give n = 20 and so 21 samples; no control points
    // give n = 0 and a single default point.
    const int n = static_cast<int>(positions.size()) * steps;
    smoothCurvePoints.clear();
    for (int i = 0; i <= n; ++i) {
        const float t = n == 0 ? 0.0f : std::clamp(static_cast<float>(i) / n, 0.0f, 1.0f);
        smoothCurvePoints.push_back(GetPointOnCurve(t));
    }
    return smoothCurvePoints;
}

engine::Vector3 LineCurver::GetPointOnCurve(float t) const {
    if (positions.empty()) {
        return {};
    }
    std::vector<engine::Vector3> points = positions;
    // Each pass leaves one point fewer: 0, 4, 0 at t = 0.5 become 2, 2 and then 2.
    for (std::size_t i = points.size() - 1; i >= 1; --i) {
        for (std::size_t j = 0; j < i; ++j) {
            points[j] = points[j] * (1.0f - t) + points[j + 1] * t;
        }
    }
    return points[0];
}

}  // namespace baize::shell
