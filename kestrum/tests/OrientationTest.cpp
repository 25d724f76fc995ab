/*
 * Checks the ball orientation that the library reports, seen the way a client draws it. A ball is
 * rolled in several directions, its matrix is read and converted to the view, and the drawn top
 * must lean along the path of travel. Queries with bad indices must read as zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Racks.h"
#include "kestrum.h"

namespace kestrum {
namespace {

struct Matrix {
    double m[3][3];
};

Matrix Read(int id) {
    // The update comes before the nine component reads below.
    update_rotation(id);
    Matrix o{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            o.m[i][j] = get_orientation_component(id, i, j);
        }
    }
    return o;
}

// What the client draws: M O^T M with M mirroring x.
Matrix View(const Matrix& o) {
    const double s[3] = {-1.0, 1.0, 1.0};
    Matrix v{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Swapping i and j transposes; the signs flip only entries with exactly one index 0,
            // so v.m[0][0] keeps its sign.
            v.m[i][j] = s[i] * o.m[j][i] * s[j];
        }
    }
    return v;
}

void ExpectProperRotation(const Matrix& o) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            double dot = 0.0;
            for (int k = 0; k < 3; ++k) {
                dot += o.m[i][k] * o.m[j][k];
            }
            EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-9);
        }
    }
    // Orthonormal rows also fit a mirror image, whose determinant is -1, so the sign needs its own
    // check.
    const double det = o.m[0][0] * (o.m[1][1] * o.m[2][2] - o.m[1][2] * o.m[2][1]) -
                       o.m[0][1] * (o.m[1][0] * o.m[2][2] - o.m[1][2] * o.m[2][0]) +
                       o.m[0][2] * (o.m[1][0] * o.m[2][1] - o.m[1][1] * o.m[2][0]);
    EXPECT_NEAR(det, 1.0, 1e-9);
}

// A ball rolling along the library's direction alpha: the drawn ball's top (toward the camera,
// view z = -1) must move the way the drawn ball travels, (dx, -dy) in view space.
TEST(Orientation, RollingTurnsTheDrawnBallForward) {
    // 0.7 lies off both axes and exposes swapped components that the axis directions could hide.
    const double alphas[] = {0.0, M_PI / 2.0, M_PI, -M_PI / 2.0, 0.7};
    for (double alpha : alphas) {
        init_table(0, 0, 2);
        set_ball_positions(testing::LayoutText({{0.0, 0.0}}).c_str());
        const Matrix start = Read(0);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                EXPECT_EQ(start.m[i][j], i == j ? 1.0 : 0.0);
            }
        }
        strike(alpha, 0.0, 0.0, -0.4, 0.05, 0.05, 0, 0, 0);  // rolls at once
        for (int step = 0; step < 20; ++step) {
            simulate_step(step);
        }
        const Matrix o = Read(0);
        ExpectProperRotation(o);
        const Matrix v = View(o);
        // The negated third column is where the view's (0, 0, -1), the point facing the camera,
        // has been turned to.
        const double top[3] = {-v.m[0][2], -v.m[1][2], -v.m[2][2]};
        const double dx = std::cos(alpha);
        const double dy = -std::sin(alpha);
        // This holds only while the ball has made less than half a turn; more force or steps could
        // carry the top round to the back.
        EXPECT_GT(top[0] * dx + top[1] * dy, 0.1) << alpha;
        // The cross product is zero when the top has not drifted sideways.
        EXPECT_NEAR(top[0] * dy - top[1] * dx, 0.0, 1e-6) << alpha;
        stop_simulation();
    }
}

TEST(Orientation, OutOfRangeQueriesReadZero) {
    init_table(0, 0, 2);
    EXPECT_EQ(get_orientation_component(0, 3, 0), 0.0);
    EXPECT_EQ(get_orientation_component(0, 0, -1), 0.0);
    EXPECT_EQ(get_orientation_component(99, 0, 0), 0.0);
}

}  // namespace
}  // namespace kestrum
