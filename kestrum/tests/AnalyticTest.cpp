/*
 * Compares the table's simulated motion with results that can be worked out by hand for a uniform
 * sphere on cloth. The tests set balls moving with Launch or Strike, advance to absolute times
 * computed from the physics parameters, and then read phase, speed or position. Launch and the SI
 * queries use metres and seconds, while layouts and X are in table units, so distances are
 * converted through metresPerUnit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Table.h"

namespace kestrum {
namespace {

PhysicsParams Params(int tableType) {
    return DefaultParams(tableType);
}

Table SingleBall(const PhysicsParams& p) {
    Table table(0, 2, p);
    // The second ball is off the table, so ball 0 has nothing to collide with.
    table.SetLayout({{true, -0.8, 0.0}, {false, 0.0, 0.0}});
    return table;
}

TEST(AnalyticMotion, CentreHitSlidesThenRollsAtFiveSevenths) {
    const PhysicsParams p = Params(0);
    Table table = SingleBall(p);
    const double v = 2.0;
    table.Launch(0, {v, 0.0}, {});
    // Friction slows the ball by mu*g and spins it up, so slip at the contact shrinks at 7/2 mu*g
    // and is gone after this time. The speed has then lost 2/7: from 2 m/s to about 1.43.
    const double slideTime = 2.0 * v / (7.0 * p.slidingFriction * p.gravity);
    table.Advance(slideTime * 0.999);
    EXPECT_EQ(table.PhaseOf(0), Phase::Sliding);
    table.Advance(slideTime * 1.001);
    EXPECT_EQ(table.PhaseOf(0), Phase::Rolling);
    // Rolling resistance acts for the 0.1% past the transition only.
    EXPECT_NEAR(table.VelocitySI(0).x, 5.0 / 7.0 * v, 1e-3);
    EXPECT_NEAR(table.VelocitySI(0).y, 0.0, 1e-12);
}

TEST(AnalyticMotion, StrikeTwoFifthsAboveCentreRollsAtOnce) {
    const PhysicsParams p = Params(0);
    Table table = SingleBall(p);
    Shot shot;
    shot.force = 0.1;
    // A hit 2/5 of a radius above centre gives spin v/R, exactly the rolling spin, so there is no
    // slip to rub away.
    shot.y = -0.4;  // the library's y is positive below centre
    table.Strike(shot);
    table.Advance(1e-4);
    EXPECT_EQ(table.PhaseOf(0), Phase::Rolling);
    EXPECT_GT(table.VelocitySI(0).x, 0.5);
}

TEST(AnalyticMotion, RollingBallStopsAfterSpeedOverRollingDeceleration) {
    const PhysicsParams p = Params(0);
    Table table = SingleBall(p);
    const double v = 0.5;
    // Spin v/R about y cancels the forward speed at the contact point, so the ball starts out
    // rolling.
    table.Launch(0, {v, 0.0}, {0.0, v / p.ballRadius, 0.0});
    const double stop = v / (p.rollingFriction * p.gravity);
    EXPECT_FALSE(table.Advance(stop * 0.99));
    EXPECT_TRUE(table.Advance(stop * 1.01));
    const double distance = v * v / (2.0 * p.rollingFriction * p.gravity);
    EXPECT_NEAR(table.X(0), -0.8 + distance / table.Geometry().metresPerUnit, 1e-9);
}

class HeadOn : public ::testing::TestWithParam<double> {};

TEST_P(HeadOn, SpeedsSplitByRestitution) {
    PhysicsParams p = Params(0);
    p.ballRestitution = GetParam();
    p.minSeparationSpeed = 0.0;
    Table table(0, 2, p);
    const double gap = 0.2;
    // Centres start two radii plus the gap apart, so ball 0 travels exactly the gap before
    // contact.
    table.SetLayout(
        {{true, -0.5, 0.0}, {true, -0.5 + 2.0 * table.Geometry().ballRadius + gap, 0.0}});
    // Rolling, so the pre-impact speed is known in closed form.
    const double v = 1.0;
    table.Launch(0, {v, 0.0}, {0.0, v / p.ballRadius, 0.0});
    const double a = p.rollingFriction * p.gravity;
    const double s = gap * table.Geometry().metresPerUnit;
    const double vImpact = std::sqrt(v * v - 2.0 * a * s);
    const double tImpact = (v - vImpact) / a;
    // Just far enough past the impact to have it handled, while friction has no time to shift the
    // speeds beyond the tolerance.
    table.Advance(tImpact + 1e-7);
    ASSERT_EQ(table.HitBallCount(1), 1);
    const double e = GetParam();
    // Equal masses keep the sum of speeds and separate at e times the impact speed: for e = 0.8
    // they leave with 0.1 and 0.9 of it.
    EXPECT_NEAR(table.VelocitySI(0).x, (1.0 - e) * vImpact / 2.0, 1e-5);
    EXPECT_NEAR(table.VelocitySI(1).x, (1.0 + e) * vImpact / 2.0, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Restitution, HeadOn, ::testing::Values(1.0, 0.95, 0.8));

TEST(AnalyticMotion, HalfBallHitOfRollingBallCaromsAtAbout33Point7Degrees) {
    PhysicsParams p = Params(0);
    p.ballRestitution = 1.0;
    p.ballFriction = 0.0;
    Table table(0, 2, p);
    const double r = table.Geometry().ballRadius;
    // Object ball offset by one radius from the line of aim: a half-ball hit.
    table.SetLayout({{true, -0.6, 0.0}, {true, 0.0, r}});
    const double v = 1.5;
    table.Launch(0, {v, 0.0}, {0.0, v / p.ballRadius, 0.0});
    table.Advance(0.8);
    ASSERT_EQ(table.HitBallCount(0), 1);
    // Run until the cue ball rolls again after the impact, before any cushion.
    for (double t = 0.8; t < 3.0 && table.PhaseOf(0) != Phase::Rolling; t += 0.001) {
        table.Advance(t);
    }
    ASSERT_EQ(table.PhaseOf(0), Phase::Rolling);
    const V2 vel = table.VelocitySI(0);
    // The impact removes the part along the line of centres, 30 degrees off the aim, leaving
    // (0.25, 0.433)v. The kept rolling spin then pulls the ball to 5/7 of that plus 2/7 of (v, 0),
    // about (0.464, 0.309)v, or 33.67 degrees. The sign of y is dropped, as only the size of the
    // turn matters.
    const double deflection = std::atan2(std::fabs(vel.y), vel.x) * 180.0 / M_PI;
    EXPECT_NEAR(deflection, 33.67, 0.3);
}

}  // namespace
}  // namespace kestrum
