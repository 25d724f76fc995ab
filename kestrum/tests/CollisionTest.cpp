#include <gtest/gtest.h>

#include <cmath>

#include "Table.h"

namespace kestrum {
namespace {

// A stun cut: the cue ball slides without spin into a half-ball hit. Ball-ball friction throws
// the object ball off the line of centres, toward the cue ball's direction.
double ThrowDegrees(double friction) {
    PhysicsParams p = DefaultParams(0);
    p.ballFriction = friction;
    Table table(0, 2, p);
    const double r = table.Geometry().ballRadius;
    table.SetLayout({{true, -0.3, 0.0}, {true, 0.0, r}});
    table.Launch(0, {3.0, 0.0}, {});
    for (double t = 0.0; t < 0.5 && table.HitBallCount(1) == 0; t += 0.0005) {
        table.Advance(t);
    }
    EXPECT_EQ(table.HitBallCount(1), 1);
    const V2 v = table.VelocitySI(1);
    // The line of centres at a half-ball hit is 30 degrees off the aim (toward inner -y).
    const double along = std::atan2(v.y, v.x) * 180.0 / M_PI;
    return along + 30.0;
}

TEST(BallCollision, FrictionThrowsTheObjectBallTowardTheCueDirection) {
    EXPECT_NEAR(ThrowDegrees(0.0), 0.0, 0.05);
    const double thrown = ThrowDegrees(0.05);
    EXPECT_GT(thrown, 0.5);
    EXPECT_LT(thrown, 5.0);
}

TEST(CushionImpact, SideSpinChangesTheReboundAngle) {
    // A rolling ball at 45 degrees onto the +x cushion, with and without running side.
    auto reboundDegrees = [](double spin) {
        const PhysicsParams p = DefaultParams(0);
        Table table(0, 1, p);
        table.SetLayout({{true, 1.0, 0.0}});
        const double v = 1.0;
        const V2 vel{v * std::sqrt(0.5), v * std::sqrt(0.5)};
        table.Launch(0, vel, {-vel.y / p.ballRadius, vel.x / p.ballRadius, spin});
        for (double t = 0.0; t < 1.0 && table.HitBandCount(0) == 0; t += 0.0005) {
            table.Advance(t);
        }
        EXPECT_EQ(table.HitBandCount(0), 1);
        const V2 out = table.VelocitySI(0);
        EXPECT_LT(out.x, 0.0);
        return std::atan2(out.y, -out.x) * 180.0 / M_PI;
    };
    const double plain = reboundDegrees(0.0);
    EXPECT_GT(plain, 30.0);
    EXPECT_LT(plain, 70.0);
    // Spin about the vertical drags the contact along the cushion and turns the rebound.
    EXPECT_GT(reboundDegrees(-40.0) - reboundDegrees(40.0), 5.0);
    EXPECT_GT(reboundDegrees(-40.0), plain);
    EXPECT_LT(reboundDegrees(40.0), plain);
}

TEST(CushionImpact, StraightReboundKeepsAPlausibleShareOfTheSpeed) {
    const PhysicsParams p = DefaultParams(0);
    Table table(0, 1, p);
    table.SetLayout({{true, 1.1, 0.0}});
    table.Launch(0, {2.0, 0.0}, {0.0, 2.0 / p.ballRadius, 0.0});
    double before = 0.0;
    for (double t = 0.0; t < 1.0 && table.HitBandCount(0) == 0; t += 0.0001) {
        before = table.VelocitySI(0).x;
        table.Advance(t);
    }
    ASSERT_EQ(table.HitBandCount(0), 1);
    const double ratio = -table.VelocitySI(0).x / before;
    EXPECT_GT(ratio, 0.5);
    EXPECT_LT(ratio, 0.9);
    EXPECT_NEAR(table.VelocitySI(0).y, 0.0, 1e-12);
}

}  // namespace
}  // namespace kestrum
