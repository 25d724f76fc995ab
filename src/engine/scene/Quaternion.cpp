/*
 * Builds, combines and reads back rotations stored as unit quaternions. Euler composes three
 * AngleAxis turns and EulerAngles undoes that same y * x * z order, so the two must change
 * together. The products and the vector rotation assume unit input, which is why results prone to
 * drift or scaling go through Normalized. Angles are degrees at the interface and radians inside.
 */
#include "engine/scene/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace baize::engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Wraps an angle into [0, 360): fmod keeps the sign of its input, so -30 stays -30 and then
// becomes 330.
float NormalizeDegrees(float d) {
    float r = std::fmod(d, 360.0f);
    if (r < 0.0f) {
        r += 360.0f;
    }
    // fmod can leave 360 after the addition of a tiny negative value.
    return r >= 360.0f ? 0.0f : r;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    // A quaternion holds the sine and cosine of half the angle, so 90 degrees about y gives y = w
    // = 0.7071.
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    // The rightmost factor acts on a vector first, so z turns first and y last.
    return AngleAxis(degrees.y, Vector3::Up()) * AngleAxis(degrees.x, Vector3::Right()) *
           AngleAxis(degrees.z, Vector3::Forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 z = forward.Normalized();
    // A normalized vector has length 1, so a length below one half means forward had no direction.
    if (z.Length() < 0.5f) {
        return Identity();
    }
    Vector3 x = Cross(up, z);
    if (x.Length() < 1e-6f) {
        // Up along forward: any axis across it gives a valid frame.
        const Vector3 other = std::abs(z.y) < 0.9f ? Vector3::Up() : Vector3::Right();
        x = Cross(other, z);
    }
    x = x.Normalized();
    // z and x are perpendicular unit vectors here, so y has unit length without another
    // normalization.
    const Vector3 y = Cross(z, x);
    // The matrix with columns x, y, z to a quaternion (Shepperd's method).
    const float m00 = x.x, m01 = y.x, m02 = z.x;
    const float m10 = x.y, m11 = y.y, m12 = z.y;
    const float m20 = x.z, m21 = y.z, m22 = z.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times a component known to be large, which avoids a near-zero
    // divisor. A half turn about y has diagonal -1, 1, -1 and trace -1, so the m11 branch runs: s
    // = 4, y = 1 and the rest 0.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::Normalized() const {
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    // Too short to carry a direction; dividing would blow up rounding noise or give NaN.
    if (len < 1e-12f) {
        return Identity();
    }
    return {x / len, y / len, z / len, w / len};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    float cosTheta = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation. Negating b when the dot product is negative picks the
    // shorter arc.
    if (cosTheta < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    float wa = 1.0f - t;
    float wb = t;
    // Near-equal inputs would divide by a sine close to zero, so from 0.9995 up the plain weights
    // 1 - t and t stay, and the final Normalized restores unit length.
    if (cosTheta < 0.9995f) {
        const float theta = std::acos(std::clamp(cosTheta, -1.0f, 1.0f));
        const float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                      wa * a.w + wb * b.w}
        .Normalized();
}

Vector3 Quaternion::EulerAngles() const {
    // Rotation matrix of R = Ry * Rx * Rz.
    const float m12 = 2.0f * (y * z - w * x);
    // Element m12 is minus the sine of the x angle. Rounding can push it just past 1, where asin
    // returns NaN.
    const float sx = std::clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey = 0.0f;
    float ez = 0.0f;
    if (std::abs(sx) < 0.99999f) {
        const float m02 = 2.0f * (x * z + w * y);
        const float m22 = 1.0f - 2.0f * (x * x + y * y);
        const float m10 = 2.0f * (x * y + w * z);
        const float m11 = 1.0f - 2.0f * (x * x + z * z);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // With x at plus or minus 90 degrees the y and z turns share one axis and can't be told
        // apart. z stays 0 and y takes the whole turn: Euler (90, 50, 20) reads back as about (90,
        // 30, 0).
        const float m20 = 2.0f * (x * z - w * y);
        const float m00 = 1.0f - 2.0f * (y * y + z * z);
        ey = std::atan2(-m20, m00);
    }
    return {NormalizeDegrees(ex * kRadToDeg), NormalizeDegrees(ey * kRadToDeg),
            NormalizeDegrees(ez * kRadToDeg)};
}

// Hamilton product: the result applies b first, then a, and swapping the operands generally gives
// another rotation.
Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Expanded form of q * v * inverse(q), valid for unit q. For 90 degrees about y and v = (0, 0, 1),
// t is (1.414, 0, 0) and the sum is (1, 0, 0).
Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Cross(u, v);
    return v + q.w * t + Cross(u, t);
}

float Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as equal, which keeps the result within 0 to 180; the min
    // keeps acos in its domain.
    const float d = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

}  // namespace baize::engine
