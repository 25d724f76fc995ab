#pragma once

#include <vector>

#include "engine/scene/Vector.h"

namespace baize::engine {

// A Catmull-Rom spline through its points, evaluated by travelled distance so that a path
// tween moves at constant speed.
class CatmullRomPath {
public:
    explicit CatmullRomPath(std::vector<Vector3> points, int samplesPerSegment = 24);

    // The point at a fraction of the path's length (clamped to [0, 1]).
    Vector3 Evaluate(float fraction) const;
    // The point at parameter u in [0, segments] (segment index plus fraction).
    Vector3 EvaluateParameter(float u) const;
    float Length() const { return length_; }
    const std::vector<Vector3>& Points() const { return points_; }

private:
    std::vector<Vector3> points_;
    std::vector<float> distances_;  // travelled distance at each sample
    std::vector<float> parameters_;
    float length_ = 0.0f;
};

}  // namespace baize::engine
