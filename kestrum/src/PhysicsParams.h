#pragma once

namespace kestrum {

// Physical constants of one table, SI units.
struct PhysicsParams {
    double gravity = 9.81;
    double ballRadius = 0.028575;
    double ballMass = 0.17;
    double cueMass = 0.54;
    double slidingFriction = 0.2;
    double rollingFriction = 0.01;
    double spinDeceleration = 10.0;  // rad/s^2 of the spin about the vertical
    double ballRestitution = 0.95;
    double ballFriction = 0.05;
    double cushionRestitution = 0.9;
    double cushionFriction = 0.2;
    double cushionHeight = 0.635;      // nose height as a fraction of the ball's diameter
    double cueSpeedPerForce = 13.9;    // cue speed in m/s for a force of 1
    double fallTime = 0.08;            // from the pocket's edge to its bottom
    double bottomTime = 0.2;           // at the bottom before the ball is potted
    double maxShotTime = 60.0;         // simulated seconds before a shot is forced to rest
    double impulseScale = 1.36;        // contact impulse (N s) reported as 1
    double minSeparationSpeed = 1e-3;  // keeps repeated contacts from piling up at one instant
};

PhysicsParams DefaultParams(int tableType);

}  // namespace kestrum
