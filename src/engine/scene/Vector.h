/*
 * Supplies the small value types that hold layout coordinates and scene transforms, with
 * arithmetic done component by component in float. Operators take their operands by value and
 * return new values; only += changes its left side. Default members are zero, so a plain
 * declaration gives the origin. Length, Normalized and Distance go through std::sqrt and so stay
 * outside the constexpr part.
 */
#pragma once

#include <cmath>

namespace baize::engine {

// 2D vector of the rectangle layout (anchors, pivots, sizes).
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    // Component-wise product.
    friend constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Compares the floats exactly, with no tolerance, so two results of different calculations can
    // differ in the last bit and be unequal.
    friend constexpr bool operator==(Vector2, Vector2) = default;
    constexpr Vector2 operator-() const { return {-x, -y}; }
};

// 3D vector of positions, scales and Euler angles (degrees).
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    friend constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    friend constexpr bool operator==(Vector3, Vector3) = default;
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vector3 Normalized() const {
        const float len = Length();
        // Lengths up to 1e-12 return the zero vector in place of a division by almost nothing, so
        // callers must not assume a result of length 1.
        return len > 1e-12f ? *this / len : Vector3{};
    }
};

inline constexpr float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    // The order of the operands sets the sign: Cross(Right(), Up()) gives (0, 0, 1), which is
    // Forward(), and swapping them gives (0, 0, -1).
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Distance(Vector3 a, Vector3 b) {
    return (a - b).Length();
}

}  // namespace baize::engine
