#pragma once

#include <cmath>

#include "engine/scene/Quaternion.h"
#include "engine/scene/Vector.h"

namespace baize::engine {

// Interpolation of the values tweens can drive; t may leave [0, 1] (back eases overshoot).
inline float TweenLerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline double TweenLerp(double a, double b, float t) {
    return a + (b - a) * static_cast<double>(t);
}
inline int TweenLerp(int a, int b, float t) {
    return static_cast<int>(std::lround(static_cast<double>(a) + (b - a) * static_cast<double>(t)));
}
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
inline Quaternion TweenLerp(Quaternion a, Quaternion b, float t) {
    return Quaternion::Slerp(a, b, t);
}
// Any colour type with r, g, b, a members.
template <class C>
requires requires(C c) {
    c.r;
    c.g;
    c.b;
    c.a;
}
C TweenLerp(const C& a, const C& b, float t) {
    C out = a;
    out.r = a.r + (b.r - a.r) * t;
    out.g = a.g + (b.g - a.g) * t;
    out.b = a.b + (b.b - a.b) * t;
    out.a = a.a + (b.a - a.a) * t;
    return out;
}

}  // namespace baize::engine
