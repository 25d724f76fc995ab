#pragma once

#include "engine/scene/Vector.h"

namespace baize::engine {

// Unit rotation. Euler angles are degrees, applied z first, then x, then y.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quaternion Identity() { return {}; }
    static Quaternion Euler(Vector3 degrees);
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // The rotation whose z axis points along forward and whose y axis lies in the plane of
    // forward and up (forward exact, up made orthogonal to it). Identity for a zero forward; an
    // up parallel to forward is replaced by the nearest axis that is not.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // Spherical interpolation along the shorter arc; t is not clamped.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);

    // Euler angles in [0, 360).
    Vector3 EulerAngles() const;
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const;

    friend Quaternion operator*(Quaternion a, Quaternion b);
    friend Vector3 operator*(Quaternion q, Vector3 v);
    friend constexpr bool operator==(Quaternion, Quaternion) = default;
};

// Angle between two rotations in degrees.
float Angle(Quaternion a, Quaternion b);

}  // namespace baize::engine
