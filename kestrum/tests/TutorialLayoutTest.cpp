/*
 * Loads fixed snooker positions through the layout text and checks that they are usable as they
 * stand: taken exactly as given, clear of cushions, jaws, pockets and each other, and at rest
 * until struck. A second test plays one of these positions with a given aim and expects ball 1 in
 * the corner. TutorialText turns a short list of balls into a full layout, and SegmentDistance
 * measures clearances against the table's geometry constants.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kestrum.h"
#include "kestrum_geometry.h"

namespace kestrum {
namespace {

struct Placed {
    int id;
    double x;
    double y;
};

// Writes one entry per id from 0 to count - 1, since an entry's place in the list is its id; ids
// without a position are written as potted. If an id is listed twice, the later one wins.
std::string TutorialText(int count, const std::vector<Placed>& balls) {
    std::string out = "{\"ball_count\":" + std::to_string(count) + ",\"balls\":[";
    char buffer[128];
    for (int id = 0; id < count; ++id) {
        const Placed* found = nullptr;
        for (const Placed& p : balls) {
            if (p.id == id) {
                found = &p;
            }
        }
        if (found != nullptr) {
            // Seventeen significant digits bring a double back unchanged, which the exact
            // comparisons below rely on. The longest entry is about 73 characters, so the buffer
            // has room to spare.
            std::snprintf(buffer, sizeof buffer, "%s{\"x\":%.17g,\"y\":%.17g,\"on_table\":1}",
                          id > 0 ? "," : "", found->x, found->y);
        } else {
            std::snprintf(buffer, sizeof buffer, "%s{\"under_table\":1}", id > 0 ? "," : "");
        }
        out += buffer;
    }
    return out + "]}";
}

// Distance from a point to a cushion segment, whose two ends must differ or the division is by
// zero. The point's projection is held between the ends: for a segment from (0, 0) to (2, 0) and
// the point (3, 1), s is 1.5, becomes 1, and the distance is measured to (2, 0), about 1.414.
double SegmentDistance(double px, double py, const Cushion& c) {
    const double abx = c.b.x - c.a.x;
    const double aby = c.b.y - c.a.y;
    double s = ((px - c.a.x) * abx + (py - c.a.y) * aby) / (abx * abx + aby * aby);
    s = std::fmax(0.0, std::fmin(1.0, s));
    return std::hypot(px - (c.a.x + s * abx), py - (c.a.y + s * aby));
}

TEST(TutorialLayouts, LoadOnTheSnookerTableWithoutOverlaps) {
    const std::vector<std::vector<Placed>> setups = {
        {{0, -0.7415012001991272, 0.1188787579536438}, {1, 1.247430443763733, -0.6064481139183044}},
        {{0, -0.7453276515007019, -0.2566583752632141},
         {11, -1.1974968910217285, -0.4964902997016907},
         {20, -0.9291429905891418, -0.4701635723114014}},
        {{0, -0.7453276515007019, -0.2566583752632141},
         {1, -1.2474497556686401, -0.6093988418579102},
         {11, -1.1974968910217285, -0.4964902997016907},
         {20, -0.9291429905891418, -0.4701635723114014}},
    };
    const TableGeometry& g = kSnookerTable;
    for (const auto& setup : setups) {
        init_table(4, 1, 2);
        ASSERT_EQ(set_ball_positions(TutorialText(22, setup).c_str()), 1);
        ASSERT_EQ(GetBallsCount(), 22);
        for (int id = 0; id < 22; ++id) {
            bool listed = false;
            for (const Placed& p : setup) {
                listed = listed || p.id == id;
            }
            // A ball is expected under the table exactly when the set-up does not list it.
            EXPECT_EQ(is_under_table(id) != 0, !listed) << id;
        }
        for (const Placed& p : setup) {
            EXPECT_EQ(ball_get_x(p.id), p.x);  // taken as given, not clamped
            EXPECT_EQ(ball_get_y(p.id), p.y);
            for (const Cushion& c : g.cushions) {
                EXPECT_GT(SegmentDistance(p.x, p.y, c), g.ballRadius) << p.id;
            }
            for (const Cushion& c : g.jaws) {
                EXPECT_GT(SegmentDistance(p.x, p.y, c), g.ballRadius) << p.id;
            }
            for (const Pocket& pocket : g.pockets) {
                // The centre must lie outside the pocket's circle, or the ball could count as
                // dropping before any shot.
                EXPECT_GT(std::hypot(p.x - pocket.centre.x, p.y - pocket.centre.y), pocket.radius)
                    << p.id;
            }
            for (const Placed& q : setup) {
                if (q.id != p.id) {
                    EXPECT_GT(std::hypot(p.x - q.x, p.y - q.y), 2.0 * g.ballRadius);
                }
            }
        }
        // Nothing moves or drops by itself.
        strike(0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0, 0, 0);
        // With zero force the first step must already report rest.
        EXPECT_EQ(simulate_step(0), 1);
        stop_simulation();
        for (const Placed& p : setup) {
            EXPECT_FALSE(is_in_hole_area(p.id));
            EXPECT_EQ(ball_get_x(p.id), p.x);
        }
    }
}

// The lesson's second set-up aims the cue at ball 1 in the mouth of a corner pocket; the client
// strikes with minus its aim, and a plain shot must drop the ball.
TEST(TutorialLayouts, TheSetUpAimPotsBallOneInTheCorner) {
    init_table(4, 1, 2);
    ASSERT_EQ(set_ball_positions(TutorialText(22, {{0, -0.7415012001991272, 0.1188787579536438},
                                                   {1, 1.247430443763733, -0.6064481139183044}})
                                     .c_str()),
              1);
    strike(-0.347202527480163, 0.0, 0.0, 0.0, 0.15, 0.15, 0, 0, 0);
    // The loop body is empty because the stepping happens in the condition; it stops at rest or
    // after 30600 steps.
    for (int step = 0; step < 1020 * 30 && simulate_step(step) == 0; ++step) {
    }
    stop_simulation();
    EXPECT_TRUE(is_under_table(1));
    const std::string logic = get_ball_logic();
    EXPECT_NE(logic.find("{\"ball_id\":1,\"pocket\":2}"), std::string::npos) << logic;
}

}  // namespace
}  // namespace kestrum
