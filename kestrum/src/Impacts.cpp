/*
 * Works out how velocity and spin change at the instant of a contact, without keeping state or
 * moving balls. CueImpact gives a struck ball its first motion; the other two update motions in
 * place. Both of those derive a normal impulse from the closing speed, limit friction by it, apply
 * the sum and then enforce a minimum parting speed.
 */
#include "Impacts.h"

#include <algorithm>
#include <cmath>

#include "Table.h"
#include "Trig.h"

namespace kestrum {

ImpactResult BallBallImpact(const PhysicsParams& p, V2 n2, BallMotion& a, BallMotion& b) {
    const double r = p.ballRadius;
    const double m = p.ballMass;
    const double inertia = 0.4 * m * r * r;
    const V3 n = Lift(n2);
    const V3 u = Lift(a.v) + Cross(a.w, r * n) - (Lift(b.v) + Cross(b.w, (-r) * n));
    const double un = Dot(a.v - b.v, n2);
    // Balls already parting get no impulse. With restitution 1 and a closing speed of 2, jn is 2m,
    // so the balls swap their normal speeds.
    const double jn = un > 0.0 ? 0.5 * (1.0 + p.ballRestitution) * m * un : 0.0;
    const V3 ut = u - Dot(u, n) * n;
    const double slip = Length(ut);
    // Friction is capped at slip x m / 7, the impulse that just stops the slip between two solid
    // balls; more would reverse it.
    const double jt = std::min(p.ballFriction * jn, slip * m / 7.0);
    V3 impulse = (-jn) * n;
    if (slip > 0.0) {
        impulse = impulse - (jt / slip) * ut;
    }
    a.v = a.v + (1.0 / m) * Flat(impulse);
    b.v = b.v - (1.0 / m) * Flat(impulse);
    // Lever arm and impulse both change sign for the second ball, so the spin change is the same
    // for both.
    const V3 dw = (1.0 / inertia) * Cross(r * n, impulse);
    a.w = a.w + dw;
    b.w = b.w + dw;
    const double separation = Dot(b.v - a.v, n2);
    if (separation < p.minSeparationSpeed) {
        // Each ball takes half the shortfall, which preserves momentum: a separation of 0.004
        // against a minimum of 0.01 gives a push of 0.003 each.
        const double push = 0.5 * (p.minSeparationSpeed - separation);
        a.v = a.v - push * n2;
        b.v = b.v + push * n2;
    }
    return {un, jn};
}

ImpactResult CushionImpact(const PhysicsParams& p, V2 n2, BallMotion& ball) {
    const double r = p.ballRadius;
    const double m = p.ballMass;
    const double inertia = 0.4 * m * r * r;
    const V3 normal = Lift(n2);
    // cushionHeight is a fraction of the ball's diameter and must lie within 0 to 1 for the root
    // below: 0.65 gives a sine of 0.3.
    const double sinT = 2.0 * p.cushionHeight - 1.0;
    const double cosT = std::sqrt(1.0 - sinT * sinT);
    const V3 rhat = cosT * normal + V3{0.0, 0.0, sinT};
    const V3 arm = r * rhat;
    const double vn = Dot(Lift(ball.v), rhat);
    const double jn = vn > 0.0 ? (1.0 + p.cushionRestitution) * m * vn : 0.0;
    const V3 u = Lift(ball.v) + Cross(ball.w, arm);
    const V3 ut = u - Dot(u, rhat) * rhat;
    const double slip = Length(ut);
    // Only one ball can give way here, so the impulse that stops the slip is 2m/7.
    const double jt = std::min(p.cushionFriction * jn, slip * 2.0 * m / 7.0);
    V3 impulse = (-jn) * rhat;
    if (slip > 0.0) {
        impulse = impulse - (jt / slip) * ut;
    }
    const double approach = Dot(ball.v, n2);
    ball.v = ball.v + (1.0 / m) * Flat(impulse);
    ball.w = ball.w + (1.0 / inertia) * Cross(arm, impulse);
    const double outgoing = Dot(ball.v, n2);
    if (outgoing > -p.minSeparationSpeed) {
        ball.v = ball.v - (outgoing + p.minSeparationSpeed) * n2;
    }
    return {approach, jn};
}

BallMotion CueImpact(const PhysicsParams& p, const Shot& s) {
    const double r = p.ballRadius;
    const double m = p.ballMass;
    const double inertia = 0.4 * m * r * r;
    double sinA = 0.0;
    double cosA = 1.0;
    SinCos(s.alpha, sinA, cosA);
    double sinE = 0.0;
    double cosE = 1.0;
    SinCos(s.angle, sinE, cosE);
    // The inner frame mirrors y, so the aim angle turns the other way.
    const V3 d{cosA, -sinA, 0.0};
    const V3 up{0.0, 0.0, 1.0};
    const V3 right = Cross(d, up);
    const double side = -s.x * r;
    const double height = -s.y * r;
    // The clamp keeps rounding at the ball's rim from producing the root of a negative number.
    const double depth = std::sqrt(std::max(0.0, r * r - side * side - height * height));
    const V3 tip = side * right + height * up - depth * d;
    const V3 along = cosE * d - sinE * up;
    const V3 lever = Cross(tip, along);
    const double cueSpeed = s.force * p.cueSpeedPerForce;
    // An off-centre hit has a longer lever, so more goes into spin and the impulse shrinks. A
    // level hit through the centre has no lever and gives no spin.
    const double impulse =
        2.0 * cueSpeed / (1.0 / m + 1.0 / p.cueMass + Dot(lever, lever) / inertia);
    return {(impulse / m * cosE) * Flat(d), (impulse / inertia) * lever};
}

}  // namespace kestrum
