/*
 * Checks SinCos against the standard sine and cosine over about two turns each way, and exactly at
 * zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Trig.h"

namespace kestrum {
namespace {

TEST(Trig, MatchesTheMathsLibraryOverSeveralTurns) {
    for (double x = -13.0; x <= 13.0; x += 0.0137) {
        double s = 0.0;
        double c = 0.0;
        SinCos(x, s, c);
        EXPECT_NEAR(s, std::sin(x), 4e-16) << x;
        EXPECT_NEAR(c, std::cos(x), 4e-16) << x;
    }
    // The starting values are the wrong way round, so a call that wrote nothing would fail.
    double s = 1.0;
    double c = 0.0;
    SinCos(0.0, s, c);
    EXPECT_EQ(s, 0.0);
    EXPECT_EQ(c, 1.0);
}

}  // namespace
}  // namespace kestrum
