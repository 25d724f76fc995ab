/*
 * Checks the ranges and the repeatability of Random, whose generator state is shared through
 * static functions; tests that need known draws call InitState first.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/random/Random.h"

namespace baize::engine {
namespace {

std::vector<int> Draws(int count, int min, int max) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(Random::Range(min, max));
    }
    return out;
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
    Random::InitState(42);
    const auto first = Draws(50, 0, 1000);
    const float value = Random::Value();
    Random::InitState(42);
    // The calls must come in the same order and number as before, as each draw depends on those
    // made since InitState.
    EXPECT_EQ(Draws(50, 0, 1000), first);
    EXPECT_EQ(Random::Value(), value);
    Random::InitState(43);
    EXPECT_NE(Draws(50, 0, 1000), first);
}

TEST(Random, WholeNumbersCoverTheRangeWithoutItsUpperBound) {
    Random::InitState(7);
    std::set<int> seen;
    // With five possible values and 2000 draws from a fixed seed, missing one by chance is next to
    // impossible.
    for (int v : Draws(2000, -2, 3)) {
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(Random, AnEmptyRangeGivesItsLowerBound) {
    // Reversed whole-number bounds count as an empty range, so 4 to 1 gives 4; the float overload
    // below accepts either order.
    for (auto [min, max] : {std::pair{0, 0}, std::pair{5, 5}, std::pair{4, 1}}) {
        EXPECT_EQ(Random::Range(min, max), min) << min << ".." << max;
    }
}

TEST(Random, NumbersStayWithinBothBoundsWhateverTheirOrder) {
    Random::InitState(3);
    for (int i = 0; i < 1000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float r = Random::Range(1.5f, 0.5f);
        ASSERT_GE(r, 0.5f);
        ASSERT_LE(r, 1.5f);
    }
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
}  // namespace baize::engine
