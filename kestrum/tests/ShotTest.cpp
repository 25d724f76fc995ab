/*
 * Plays whole shots through the simulation's plain function calls and checks the balls at rest,
 * the hit counters, the pocket stages and the texts that describe the outcome. A shot takes the
 * same road in each test: init_table picks the table, set_ball_positions loads a layout text,
 * strike or strike_raw starts the shot, simulate_step runs until it returns non-zero, and
 * stop_simulation closes the run. The calls carry no table handle, so the tests share one
 * simulation state and must begin with init_table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "Racks.h"
#include "kestrum.h"
#include "kestrum_geometry.h"

namespace kestrum {
namespace {

using testing::AimAt;
using testing::LayoutText;
using testing::PoolRack;
using testing::SnookerRack;

// Makes an owned string of a returned text, with null read as empty, so that it can be kept across
// later simulation calls and compared with a newer text.
std::string Copy(const char* text) {
    return text != nullptr ? std::string(text) : std::string();
}

// Steps to rest; fails on a counter that falls or two balls that overlap.
int RunToRest(int maxSteps = 1020 * 60) {
    const int n = GetBallsCount();
    std::vector<int> balls(static_cast<std::size_t>(n), 0);
    // The counters' starting values are read from the table, not taken as zero, so a run that
    // begins with counts already above zero is judged only by whether they fall.
    std::vector<int> bands(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        balls[static_cast<std::size_t>(i)] = ball_get_hit_ball_count(i);
        bands[static_cast<std::size_t>(i)] = ball_get_hit_band_count(i);
    }
    // The default limit is 1020 * 60 = 61200 steps.
    for (int step = 0; step < maxSteps; ++step) {
        const bool done = simulate_step(step) != 0;
        for (int i = 0; i < n; ++i) {
            EXPECT_GE(ball_get_hit_ball_count(i), balls[static_cast<std::size_t>(i)]);
            EXPECT_GE(ball_get_hit_band_count(i), bands[static_cast<std::size_t>(i)]);
            // The reference moves along with every step, so a counter going 0, 2, 1 fails at the
            // last value even though 1 is still above the start.
            balls[static_cast<std::size_t>(i)] = ball_get_hit_ball_count(i);
            bands[static_cast<std::size_t>(i)] = ball_get_hit_band_count(i);
        }
        // With 22 balls there are 231 pairs, so spacing is checked at every tenth step, and also
        // at the final one whatever its number.
        if (step % 10 == 0 || done) {
            for (int i = 0; i < n; ++i) {
                for (int j = i + 1; j < n; ++j) {
                    if (is_in_hole_area(i) || is_in_hole_area(j) || is_under_table(i) ||
                        is_under_table(j)) {
                        continue;
                    }
                    const double dx = ball_get_x(i) - ball_get_x(j);
                    const double dy = ball_get_y(i) - ball_get_y(j);
                    // The size is a diameter, so two balls that just touch have their centres one
                    // size apart; 1e-9 leaves room for rounding.
                    const double size = ball_get_size(i);
                    EXPECT_GE(std::sqrt(dx * dx + dy * dy), size - 1e-9)
                        << "balls " << i << " and " << j << " at step " << step;
                }
            }
        }
        if (done) {
            stop_simulation();
            return step;
        }
    }
    // ADD_FAILURE records the failure but lets the test go on, so the caller still needs a step
    // count back.
    ADD_FAILURE() << "no rest after " << maxSteps << " steps";
    return maxSteps;
}

TEST(Break, PoolBreakKeepsCountersAndSpacingAndComesToRest) {
    init_table(0, 0, 1);
    const auto rack = PoolRack(0);
    ASSERT_EQ(set_ball_positions(LayoutText(rack).c_str()), 1);
    ASSERT_EQ(GetBallsCount(), 16);
    // The arguments are alpha, ang, ball_hit_x, ball_hit_y, force, spin_force, ball_id, game_id
    // and game_move_id, in the order in which the shot text writes them.
    strike(AimAt(rack[0], rack[1]), 0.0, 0.0, 0.0, 0.45, 0.45, 0, 1, 2);
    const int steps = RunToRest();
    EXPECT_GT(steps, 1020);  // a strong break runs for seconds
    int moved = 0;
    for (int i = 1; i < 16; ++i) {
        // Being under the table is tested first, so a potted ball counts as moved whatever x it
        // reports. The loop starts at 1 to leave out the cue ball.
        if (is_under_table(i) ||
            std::fabs(ball_get_x(i) - rack[static_cast<std::size_t>(i)].x) > 0.05) {
            ++moved;
        }
        EXPECT_LE(std::fabs(ball_get_x(i)), 1.5);
    }
    EXPECT_GE(moved, 10);
}

TEST(Break, SnookerBreakComesToRestWithoutOverlap) {
    init_table(4, 1, 2);
    const auto rack = SnookerRack(0);
    ASSERT_EQ(set_ball_positions(LayoutText(rack).c_str()), 1);
    ASSERT_EQ(GetBallsCount(), 22);
    // A thin hit on the side of the reds, clear of the colours.
    strike(AimAt(rack[0], {rack[16].x, rack[16].y + 0.03}), 0.0, -0.1, 0.0, 0.45, 0.45, 0, 0, 0);
    RunToRest();
}

TEST(Break, FrozenAndOverlappingBallsStillBreakApart) {
    init_table(0, 0, 1);
    auto rack = PoolRack(0);
    // Close the rack's gaps and push two balls into each other, as a received layout might.
    const double d = 2.0 * kPoolTable.ballRadius;
    // Scales x about the foot spot and y about zero: two centres d + 1e-5 apart end up d apart,
    // which is touching. The cue ball at index 0 keeps its place.
    for (std::size_t i = 1; i < rack.size(); ++i) {
        rack[i].x = kPoolTable.footSpot.x + (rack[i].x - kPoolTable.footSpot.x) * d / (d + 1e-5);
        rack[i].y *= d / (d + 1e-5);
    }
    rack[15].x -= 1e-3;
    // And one ball sunk into the rubber of the far cushion.
    rack[14] = {kPoolTable.halfLength + 0.5 * kPoolTable.ballRadius, 0.3};
    ASSERT_EQ(set_ball_positions(LayoutText(rack).c_str()), 1);
    strike(AimAt(rack[0], rack[1]), 0.0, 0.0, 0.0, 0.45, 0.45, 0, 0, 0);
    int step = 0;
    // Stepped by hand because RunToRest would fail on the overlap loaded above. The loop may go on
    // to 71400 steps, beyond the 61200 expected below, so a table that does not settle ends the
    // loop and fails that check.
    while (simulate_step(step) == 0 && step < 1020 * 70) {
        ++step;
    }
    stop_simulation();
    EXPECT_LT(step, 1020 * 60);
    for (int i = 0; i < 16; ++i) {
        // Pushing apart balls that start inside each other can end in a division by a tiny or zero
        // distance, so the coordinates are checked for infinity and NaN before their range.
        EXPECT_TRUE(std::isfinite(ball_get_x(i)) && std::isfinite(ball_get_y(i)));
        EXPECT_LE(std::fabs(ball_get_x(i)), kPoolTable.halfLength + kPoolTable.ballRadius);
    }
}

TEST(Break, GoldenFinalLayoutOfAPoolBreak) {
    init_table(0, 0, 1);
    const auto rack = PoolRack(1);
    set_ball_positions(LayoutText(rack).c_str());
    // The angle and both hit offsets are non-zero, so the pinned value covers their arithmetic as
    // well as that of a plain centre hit.
    strike(AimAt(rack[0], rack[1]), 0.05, 0.1, -0.2, 0.45, 0.45, 0, 0, 0);
    RunToRest();
    const std::string layout = Copy(get_ball_positions());
    // Pins the outcome of this build's arithmetic: any change to the physics or to the
    // order of operations shows up here.
    EXPECT_EQ(testing::Fnv1a(layout), 7361993501496637206ULL) << layout;
}

TEST(Replay, RawStrikeOfTheStampedShotReproducesTheShootersLayout) {
    struct Case {
        int game;
        int tableType;
        double x;
        double y;
        double angle;
    };
    const Case cases[] = {{0, 0, 0.0, 0.0, 0.0}, {0, 0, 0.3, -0.4, 0.2}, {4, 1, -0.2, 0.5, 0.6}};
    for (const Case& c : cases) {
        // Each case starts from a new table, so nothing left by the previous replay can reach this
        // one.
        init_table(c.game, c.tableType, 1);
        const auto rack = c.tableType == 0 ? PoolRack(2) : SnookerRack(2);
        const std::string start = LayoutText(rack);
        set_ball_positions(start.c_str());
        const std::string shot =
            Copy(strike(AimAt(rack[0], rack[1]) + 0.01, c.angle, c.x, c.y, 0.4, 0.4, 0, 7, 9));
        // strike wrote move id 9 and the stamp replaces it with 10, so the texts compared at the
        // end must not depend on that id.
        const std::string stamped = Copy(add_external_params(shot.c_str(), 7, 10));
        RunToRest();
        // Both results must be copied before init_table below clears the table for the replay.
        const std::string shooter = Copy(get_ball_positions());
        const std::string shooterLogic = Copy(get_ball_logic());

        // The opponent's table starts from a different layout; the shot carries its own.
        init_table(c.game, c.tableType, 1);
        set_ball_positions(LayoutText(c.tableType == 0 ? PoolRack(3) : SnookerRack(3)).c_str());
        strike_raw(stamped.c_str());
        RunToRest();
        // The texts are compared character by character, so the replay has to reach the same
        // doubles, not merely close ones. Had strike_raw ignored the balls inside the shot, it
        // would have played from rack 3 instead of rack 2.
        EXPECT_EQ(Copy(get_ball_positions()), shooter);
        EXPECT_EQ(Copy(get_ball_logic()), shooterLogic);
    }
}

TEST(Pocket, BallShotIntoACornerGoesThroughEveryStageInOrder) {
    init_table(0, 0, 2);
    const TableGeometry& g = kPoolTable;
    const Pocket& corner = g.pockets[2];
    const testing::Spot cue{0.9, -0.3};
    // The ball shot at the pocket is ball 0, the cue ball itself; ball 1 stands far from its path.
    set_ball_positions(LayoutText({{cue}, {-1.0, 0.4}}).c_str());
    strike(AimAt(cue, {corner.centre.x, corner.centre.y}), 0.0, 0.0, 0.0, 0.15, 0.15, 0, 0, 0);
    int stage = 0;  // 1 in the hole area, 2 at the bottom, 3 potted
    for (int step = 0; step < 1020 * 10; ++step) {
        const bool done = simulate_step(step) != 0;
        // The deepest stage is asked first because a potted ball still reads as in the hole area;
        // in the opposite order it would be reported as stage 1.
        const int now = is_under_table(0)           ? 3
                        : is_in_hole_area_bottom(0) ? 2
                        : is_in_hole_area(0)        ? 1
                                                    : 0;
        // A stage may stay or rise but not fall back: 1, 1, 2, 3 passes, while 3 followed by 1
        // fails.
        EXPECT_GE(now, stage);
        if (now == 3) {
            EXPECT_TRUE(is_eliminated(0));
            EXPECT_TRUE(is_out(0));
        }
        stage = now;
        if (done) {
            break;
        }
    }
    stop_simulation();
    EXPECT_EQ(stage, 3);
    const std::string logic = Copy(get_ball_logic());
    // Potting ball 0 has to show in two places, as an entry with its pocket index and as the cue
    // ball flag.
    EXPECT_NE(logic.find("\"potted\":[{\"ball_id\":0,\"pocket\":2}]"), std::string::npos) << logic;
    EXPECT_NE(logic.find("\"cue_ball_potted\":1"), std::string::npos) << logic;
    EXPECT_NE(Copy(get_ball_positions()).find("{\"under_table\":1}"), std::string::npos);

    // A potted ball still reads as having entered the hole area, so a frame that covered the
    // whole drop reports the pocket too; a loaded layout starts it afresh.
    EXPECT_TRUE(is_in_hole_area(0));
    const std::string after = Copy(get_ball_positions());
    set_ball_positions(after.c_str());
    EXPECT_FALSE(is_in_hole_area(0));
    EXPECT_TRUE(is_under_table(0));

    // The result is 1 when the ball was brought back, and 0 when it was on the table already. It
    // returns to the head spot.
    EXPECT_EQ(move_ball_to_table(0), 1.0);
    EXPECT_FALSE(is_in_hole_area(0));
    EXPECT_FALSE(is_under_table(0));
    EXPECT_DOUBLE_EQ(ball_get_x(0), g.headSpot.x);
    EXPECT_EQ(move_ball_to_table(0), 0.0);  // already on the table
}

TEST(Logic, RecordsTheFirstHitAndCushionsAfterIt) {
    init_table(0, 0, 1);
    // Cue ball on the centre line, ball 3 ahead of it: a full hit sends ball 3 into the end
    // cushion; the cue ball's own path starts after the hit.
    set_ball_positions(LayoutText({{-0.5, 0.0}, {-1.0, 0.5}, {-1.0, -0.5}, {0.3, 0.0}}).c_str());
    strike(0.0, 0.0, 0.0, 0.0, 0.2, 0.2, 0, 0, 0);
    RunToRest();
    const std::string logic = Copy(get_ball_logic());
    EXPECT_NE(logic.find("\"first_hit\":3"), std::string::npos) << logic;
    // The text must not hold a count that starts with 0, which means at least one cushion was
    // recorded after the hit.
    EXPECT_EQ(logic.find("\"cushions_after_first_hit\":0"), std::string::npos) << logic;
    EXPECT_NE(logic.find("\"shot\":{\"alpha\":0,\"ang\":0,"), std::string::npos) << logic;
    EXPECT_GE(ball_get_hit_band_count(3), 1);
    EXPECT_EQ(ball_get_hit_ball_count(1), 0);

    // A shot that touches nothing.
    set_ball_positions(LayoutText({{-0.5, 0.0}, {-1.0, 0.5}, {-1.0, -0.5}, {0.3, 0.0}}).c_str());
    // The angle is a quarter turn, so the cue ball rolls along y at x = -0.5, where no other ball
    // stands. The layout is loaded again first because the earlier shot moved the balls.
    strike(1.5707963267948966, 0.0, 0.0, 0.0, 0.01, 0.01, 0, 0, 0);
    RunToRest();
    const std::string miss = Copy(get_ball_logic());
    EXPECT_NE(miss.find("\"first_hit\":-1"), std::string::npos) << miss;
    EXPECT_NE(miss.find("\"cushions_after_first_hit\":0"), std::string::npos) << miss;
}

TEST(Cushion, StraightShotIntoTheEndCushionComesBackSlower) {
    init_table(0, 0, 2);
    set_ball_positions(LayoutText({{0.8, 0.0}}).c_str());
    const double before = ball_get_hit_band_count(0);
    strike(0.0, 0.0, 0.0, 0.0, 0.02, 0.02, 0, 0, 0);
    double maxX = -10.0;
    for (int step = 0; step < 1020 * 20; ++step) {
        const bool done = simulate_step(step) != 0;
        // The furthest x is tracked during the run because the resting place, after the rebound,
        // no longer shows where the ball turned.
        maxX = std::max(maxX, ball_get_x(0));
        if (done) {
            break;
        }
    }
    stop_simulation();
    // Exactly one contact is expected; a ball fast enough to reach a second cushion would break
    // this, so the force is kept small.
    EXPECT_EQ(ball_get_hit_band_count(0), before + 1);
    // The centre turns one radius short of the cushion line, and the position is sampled only once
    // per step, hence the tolerance.
    EXPECT_NEAR(maxX, kPoolTable.halfLength - kPoolTable.ballRadius, 1e-4);
    EXPECT_LT(ball_get_x(0), maxX - 0.01);
    EXPECT_GT(ball_get_collision_impulse(0), 0.0);
    EXPECT_LE(ball_get_collision_impulse(0), 1.0);
}

}  // namespace
}  // namespace kestrum
