#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "shell/lines/ILinePointsHolder.h"

namespace baize::shell {

// A smooth path through control points: the Bezier curve of `positions`, sampled
// count x smoothness times. The template that places the points computes the curve when it is
// defined; the running application only reads the stored points.
class LineCurver : public engine::Cloneable<LineCurver>, public ILinePointsHolder {
public:
    static constexpr int kMinSmoothness = 1;
    static constexpr int kMaxSmoothness = 10;

    std::vector<engine::Vector3> positions;
    int smoothness = 1;
    std::vector<engine::Vector3> smoothCurvePoints;

    std::vector<engine::Vector3> GetPoints() const override { return smoothCurvePoints; }
    const std::vector<engine::Vector3>& Positions() const { return positions; }

    // n + 1 points from the first control point to the last, n = count x smoothness.
    const std::vector<engine::Vector3>& CalculateSmoothCurve();
    // De Casteljau: repeated linear interpolation of the control points at t.
    engine::Vector3 GetPointOnCurve(float t) const;
};

}  // namespace baize::shell
