#include <gtest/gtest.h>

#include <vector>

#include "Racks.h"
#include "Table.h"

namespace kestrum {
namespace {

std::vector<LayoutEntry> Break(double stepSeconds) {
    Table table(0, 16, DefaultParams(0));
    std::vector<LayoutEntry> start;
    for (const auto& s : testing::PoolRack(2)) {
        start.push_back({true, s.x, s.y});
    }
    table.SetLayout(start);
    Shot shot;
    shot.alpha = testing::AimAt(testing::PoolRack(2)[0], testing::PoolRack(2)[1]);
    shot.force = 0.45;
    shot.x = 0.1;
    table.Strike(shot);
    double t = 0.0;
    while (!table.Advance(t)) {
        t += stepSeconds;
    }
    return table.Layout();
}

// Events are found in absolute shot time, so how the steps are grouped into frames (or a long
// pause caught up at once) cannot change the outcome.
TEST(Determinism, OutcomeDoesNotDependOnStepGrouping) {
    const std::vector<LayoutEntry> fine = Break(1.0 / 1020.0);
    for (double step : {17.0 / 1020.0, 0.25, 5.0}) {
        const std::vector<LayoutEntry> coarse = Break(step);
        ASSERT_EQ(coarse.size(), fine.size());
        for (std::size_t i = 0; i < fine.size(); ++i) {
            EXPECT_EQ(coarse[i].onTable, fine[i].onTable) << i;
            EXPECT_EQ(coarse[i].x, fine[i].x) << i;
            EXPECT_EQ(coarse[i].y, fine[i].y) << i;
        }
    }
}

}  // namespace
}  // namespace kestrum
