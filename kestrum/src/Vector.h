/*
 * Small value types for plane vectors, space vectors and rotations, with inline arithmetic that
 * takes and returns copies, so no call changes its arguments. Lift and Flat move between the two
 * vector sizes. A turn starts in FromRotationVector, is combined by the quaternion product,
 * rescaled by Normalised and read out by ToMatrix, which relies on unit length.
 */
#pragma once

#include <cmath>

namespace kestrum {

struct V2 {
    double x = 0.0;
    double y = 0.0;
};

inline V2 operator+(V2 a, V2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline V2 operator-(V2 a, V2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline V2 operator*(double s, V2 a) {
    return {s * a.x, s * a.y};
}
inline double Dot(V2 a, V2 b) {
    return a.x * b.x + a.y * b.y;
}
inline double Length(V2 a) {
    return std::sqrt(Dot(a, a));
}

struct V3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline V3 operator+(V3 a, V3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline V3 operator-(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline V3 operator*(double s, V3 a) {
    return {s * a.x, s * a.y, s * a.z};
}
inline double Dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline double Length(V3 a) {
    return std::sqrt(Dot(a, a));
}
inline V3 Cross(V3 a, V3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline V3 Lift(V2 a) {
    return {a.x, a.y, 0.0};
}
// Drops z without a check, so only Flat(Lift(a)) gives back its input, not the reverse.
inline V2 Flat(V3 a) {
    return {a.x, a.y};
}

// Unit quaternion for orientations; w is the scalar part.
struct Quat {
    double w = 1.0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// Order matters: a * b turns by b first, then by a.
inline Quat operator*(Quat a, Quat b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
            a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

// Rotation by the rotation vector r (axis times angle).
inline Quat FromRotationVector(V3 r) {
    const double angle = Length(r);
    // At zero angle the division below would be 0/0. sin(angle/2)/angle tends to 1/2, hence the
    // factor 0.5.
    if (angle < 1e-12) {
        return {1.0, 0.5 * r.x, 0.5 * r.y, 0.5 * r.z};
    }
    const double s = std::sin(0.5 * angle) / angle;
    return {std::cos(0.5 * angle), s * r.x, s * r.y, s * r.z};
}

inline Quat Normalised(Quat q) {
    // The length must not be zero, or the result is not finite.
    const double n = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    return {q.w / n, q.x / n, q.y / n, q.z / n};
}

// Row-major 3x3 rotation matrix of q.
inline void ToMatrix(Quat q, double m[9]) {
    const double xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const double xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const double wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // A quarter turn about z has w = z = 0.7071, so zz = wz = 0.5, giving m[0] = 0 and m[3] = 1: x
    // turns onto y.
    m[0] = 1.0 - 2.0 * (yy + zz);
    m[1] = 2.0 * (xy - wz);
    m[2] = 2.0 * (xz + wy);
    m[3] = 2.0 * (xy + wz);
    m[4] = 1.0 - 2.0 * (xx + zz);
    m[5] = 2.0 * (yz - wx);
    m[6] = 2.0 * (xz - wy);
    m[7] = 2.0 * (yz + wx);
    m[8] = 1.0 - 2.0 * (xx + yy);
}

}  // namespace kestrum
