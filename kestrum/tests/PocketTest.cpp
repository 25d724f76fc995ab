#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Table.h"

namespace kestrum {
namespace {

// Every pocket of every table takes a ball sent straight at it from the table's inside.
TEST(Pockets, EachPocketOfEachTableTakesABallSentAtIt) {
    for (int type : {0, 1, 3}) {
        const TableGeometry& g = GeometryForTableType(type);
        for (int k = 0; k < kPocketCount; ++k) {
            Table table(type, 1, DefaultParams(type));
            const Vec2 c = g.pockets[k].centre;
            // Start 0.3 units back along the pocket's axis: 45 degrees into a corner, square
            // into a middle pocket.
            const double ax = c.x > 0.1 ? 1.0 : (c.x < -0.1 ? -1.0 : 0.0);
            const double ay = c.y > 0.0 ? 1.0 : -1.0;
            const double len = std::hypot(ax, ay);
            const double sx = c.x - 0.3 * ax / len;
            const double sy = c.y - 0.3 * ay / len;
            table.SetLayout({{true, sx, sy}});
            Shot shot;
            shot.alpha = std::atan2(c.y - sy, c.x - sx);
            shot.force = 0.08;
            table.Strike(shot);
            bool done = false;
            for (int step = 0; step < 1020 * 10 && !done; ++step) {
                done = table.Advance((step + 1) / 1020.0);
            }
            ASSERT_TRUE(done);
            ASSERT_EQ(table.Record().potted.size(), 1u) << "table " << type << " pocket " << k;
            EXPECT_EQ(table.Record().potted[0].pocket, k);
            EXPECT_TRUE(table.IsUnderTable(0));
            EXPECT_EQ(table.HitBandCount(0), 0) << "table " << type << " pocket " << k;
        }
    }
}

// A ball rolling along a long cushion passes the middle pocket's mouth (it may drop in the
// corner at the end of its run).
TEST(Pockets, BallHuggingTheCushionRunsPastTheMiddlePocket) {
    for (int type : {0, 1, 3}) {
        const TableGeometry& g = GeometryForTableType(type);
        Table table(type, 1, DefaultParams(type));
        table.SetLayout({{true, -0.6, g.halfWidth - g.ballRadius - 1e-4}});
        Shot shot;
        shot.force = 0.12;
        shot.y = -0.4;
        table.Strike(shot);
        bool done = false;
        double maxX = -1.0;
        for (int step = 0; step < 1020 * 20 && !done; ++step) {
            done = table.Advance((step + 1) / 1020.0);
            maxX = std::max(maxX, table.X(0));
        }
        EXPECT_TRUE(done);
        for (const PottedBall& potted : table.Record().potted) {
            EXPECT_NE(potted.pocket, 4) << type;
        }
        EXPECT_GT(maxX, 0.3) << type;
    }
}

TEST(Safety, ShotsStopAtTheTimeCap) {
    PhysicsParams p = DefaultParams(0);
    p.maxShotTime = 0.5;
    Table table(0, 1, p);
    table.SetLayout({{true, 0.0, 0.0}});
    table.Launch(0, {0.5, 0.3}, {});
    EXPECT_FALSE(table.Advance(0.25));
    EXPECT_TRUE(table.Advance(2.0));
    EXPECT_FALSE(table.Pending());
    EXPECT_EQ(table.PhaseOf(0), Phase::Stationary);
}

}  // namespace
}  // namespace kestrum
