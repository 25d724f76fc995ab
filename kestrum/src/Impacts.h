#pragma once

#include "PhysicsParams.h"
#include "Vector.h"

namespace kestrum {

struct Shot;

// Velocity (m/s, on the table) and spin (rad/s) of one ball at an instant of contact.
struct BallMotion {
    V2 v;
    V3 w;
};

struct ImpactResult {
    double approachSpeed = 0.0;  // along the contact normal, before the impact
    double normalImpulse = 0.0;  // N s
};

// Two equal balls touching along n, the unit vector from a's centre to b's: restitution on the
// normal speed and Coulomb friction over the full slip of the touching points (throw).
ImpactResult BallBallImpact(const PhysicsParams& p, V2 n, BallMotion& a, BallMotion& b);

// A ball against a cushion whose rubber lies along the unit vector n: the nose touches above the
// ball's equator; the impulse goes through the centre, friction acts at the contact and the bed
// takes the vertical part (the closed-form model after Han, 2005).
ImpactResult CushionImpact(const PhysicsParams& p, V2 n, BallMotion& ball);

// The cue's impulse on a resting ball for a checked shot, in the inner frame.
BallMotion CueImpact(const PhysicsParams& p, const Shot& shot);

}  // namespace kestrum
