#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/types/RandomSeed.h"

namespace baize::core {
namespace {

// A second, independent rendering of the generator: 64-bit arithmetic reduced to 32-bit
// two's complement by hand after every step.
class ReferenceGenerator {
public:
    explicit ReferenceGenerator(std::int64_t seed) {
        const std::int64_t absSeed = seed == INT32_MIN ? INT32_MIN : (seed < 0 ? -seed : seed);
        std::int64_t mj = Wrap(161803398 - absSeed);
        state_[55] = mj;
        std::int64_t mk = 1;
        for (int i = 1; i <= 54; ++i) {
            const int ii = (21 * i) % 55;
            state_[ii] = mk;
            mk = Wrap(mj - mk);
            if (mk < 0) {
                mk = Wrap(mk + kBig);
            }
            mj = state_[ii];
        }
        for (int round = 0; round < 4; ++round) {
            for (int i = 1; i <= 55; ++i) {
                state_[i] = Wrap(state_[i] - state_[1 + (i + 30) % 55]);
                if (state_[i] < 0) {
                    state_[i] = Wrap(state_[i] + kBig);
                }
            }
        }
    }

    std::int64_t Next() {
        next_ = next_ + 1 == 56 ? 1 : next_ + 1;
        nextp_ = nextp_ + 1 == 56 ? 1 : nextp_ + 1;
        std::int64_t r = Wrap(state_[next_] - state_[nextp_]);
        if (r < 0) {
            r = Wrap(r + kBig);
        }
        state_[next_] = r;
        return r;
    }

private:
    static constexpr std::int64_t kBig = 2147483647;
    static std::int64_t Wrap(std::int64_t v) {
        std::int64_t m = v % 4294967296LL;
        if (m < 0) {
            m += 4294967296LL;
        }
        return m >= 2147483648LL ? m - 4294967296LL : m;
    }
    std::int64_t state_[56] = {};
    int next_ = 0;
    int nextp_ = 21;
};

TEST(RandomSeed, SequencesFollowTheSubtractiveGenerator) {
    for (const std::int32_t seed :
         {0, 1, 42, -1, -123456789, INT32_MAX, INT32_MIN, 161803398, -161803398, 1700000000}) {
        SCOPED_TRACE(seed);
        RandomSeed random(seed);
        ReferenceGenerator reference(seed);
        EXPECT_EQ(random.Seed(), seed);
        for (int i = 0; i < 500; ++i) {
            const std::int64_t expected = reference.Next();
            const std::int32_t actual = random.nextInt();
            ASSERT_EQ(actual, expected) << "sample " << i;
        }
    }
}

TEST(RandomSeed, KnownFirstSamples) {
    // First raw samples of the classic generator for small seeds.
    EXPECT_EQ(RandomSeed(0).nextInt(), 1559595546);
    EXPECT_EQ(RandomSeed(1).nextInt(), 534011718);
    // The absolute value is taken: a negative seed gives its positive twin's sequence ...
    RandomSeed negative(-1);
    RandomSeed positive(1);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(negative.nextInt(), positive.nextInt());
    }
    // ... except the smallest int, whose absolute value stays negative.
    EXPECT_NE(RandomSeed(INT32_MIN).nextInt(), RandomSeed(INT32_MAX).nextInt());
}

TEST(RandomSeed, ScaledSamples) {
    RandomSeed random(7);
    RandomSeed raw(7);
    for (int i = 0; i < 1000; ++i) {
        const float expected = static_cast<float>(raw.nextInt() * (1.0 / 2147483647.0));
        const float actual = i % 2 == 0 ? random.sample() : random.nextNumber();
        ASSERT_EQ(actual, expected);
        ASSERT_GE(actual, 0.0f);
        ASSERT_LE(actual, 1.0f);
    }
}

TEST(RandomSeed, RangesUseSinglePrecisionProducts) {
    RandomSeed random(2024);
    RandomSeed raw(2024);
    for (int i = 0; i < 1000; ++i) {
        const float s = static_cast<float>(raw.nextInt() * (1.0 / 2147483647.0));
        const auto expected = static_cast<std::int32_t>(static_cast<float>(1000) * s);
        ASSERT_EQ(random.nextMax(1000), expected);
    }
    RandomSeed guest(1700000000);
    RandomSeed guestRaw(1700000000);
    for (int i = 0; i < 1000; ++i) {
        const float s = static_cast<float>(guestRaw.nextInt() * (1.0 / 2147483647.0));
        const auto expected =
            1000000 + static_cast<std::int32_t>(static_cast<float>(999999999 - 1000000) * s);
        const std::int32_t value = guest.nextMinMax(1000000, 999999999);
        ASSERT_EQ(value, expected);
        ASSERT_GE(value, 1000000);
        ASSERT_LE(value, 1000000 + static_cast<std::int32_t>(998999999.0f));
    }
    EXPECT_EQ(RandomSeed(3).nextMinMax(7, 7), 7);
    EXPECT_EQ(RandomSeed(3).nextMax(0), 0);
}

// Seed 739145: the 88th raw sample (2147483638) scales to exactly 1 in single precision.
RandomSeed AtTopSample() {
    RandomSeed random(739145);
    for (int i = 0; i < 87; ++i) {
        random.nextInt();
    }
    return random;
}

TEST(RandomSeed, LargestSamplesReachTheUpperBound) {
    EXPECT_EQ(AtTopSample().sample(), 1.0f);
    EXPECT_EQ(AtTopSample().nextMax(1000), 1000);
    EXPECT_EQ(AtTopSample().nextMinMax(10, 20), 20);
    // float(INT32_MAX) * 1 is 2^31, outside the int range: it saturates rather than wrapping
    // to the smallest int (or being undefined).
    EXPECT_EQ(AtTopSample().nextMax(INT32_MAX), INT32_MAX);
    EXPECT_EQ(AtTopSample().nextMinMax(0, INT32_MAX), INT32_MAX);
    // A range wider than the int range wraps (unsupported, but defined).
    // Here the range wraps to -1, so the result is INT32_MIN - 1, which wraps to INT32_MAX.
    EXPECT_EQ(AtTopSample().nextMinMax(INT32_MIN, INT32_MAX), INT32_MAX);
}

TEST(RandomSeed, ArgumentErrors) {
    RandomSeed random(1);
    try {
        random.nextMax(-1);
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()), "Argument \"maxValue\" must be positive.");
    }
    try {
        random.nextMinMax(5, 4);
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Argument \"minValue\" must be less than or equal to \"maxValue\".");
    }
    // A rejected call draws no sample.
    RandomSeed untouched(1);
    EXPECT_EQ(random.nextInt(), untouched.nextInt());
}

}  // namespace
}  // namespace baize::core
