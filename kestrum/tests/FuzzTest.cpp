/*
 * Feeds random bytes and damaged copies of valid texts to the library's text entry points. The
 * calls work on one table set up at the start, so a layout accepted in one round is the starting
 * point of the next. Rejected layouts and placements must leave the positions text unchanged, and
 * after each round the coordinates must be finite and within bounds. The fixed seed makes a
 * failing round repeatable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Racks.h"
#include "kestrum.h"

namespace kestrum {
namespace {

std::string Copy(const char* text) {
    // Building a std::string from a null pointer is undefined, so null becomes empty text.
    return text != nullptr ? std::string(text) : std::string();
}

// Small fixed-seed generator: the same texts on every run.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint32_t Next() {
        // Unsigned overflow wraps modulo 2^64, which this recurrence depends on. The result keeps
        // the top 31 bits because the low bits of such a generator repeat after short periods.
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state_ >> 33);
    }
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : Next() % n; }

private:
    std::uint64_t state_;
};

// Makes one to four edits, stopping early once the text is empty because there is no byte left to
// index.
std::string Mutate(std::string text, Random& random) {
    // Besides structural marks, the pieces hold a number too large for a double, a cut-off unicode
    // escape and bytes that are not valid UTF-8 on their own.
    static const char* const kPieces[] = {"{",    "}",     "[",  "]",     ",",     ":",
                                          "\"",   "1e308", "-0", "1e999", "\\u12", "\xc3",
                                          "\xff", "null",  "99", "-1",    "0.5",   " "};
    const int edits = 1 + static_cast<int>(random.Below(4));
    for (int e = 0; e < edits && !text.empty(); ++e) {
        const std::size_t at = random.Below(text.size());
        switch (random.Below(4)) {
        case 0:
            text.erase(at, 1 + random.Below(8));
            break;
        case 1:
            text.insert(at, kPieces[random.Below(sizeof kPieces / sizeof kPieces[0])]);
            break;
        case 2:
            text[at] = static_cast<char>(random.Below(256));
            break;
        default:
            text = text.substr(0, at);
            break;
        }
    }
    return text;
}

// A failed ASSERT here returns from this helper only; the calling test goes on with its next
// round.
void ExpectSaneTable(int count) {
    ASSERT_EQ(GetBallsCount(), count);
    for (int i = 0; i < count; ++i) {
        const double x = ball_get_x(i);
        const double y = ball_get_y(i);
        ASSERT_TRUE(std::isfinite(x) && std::isfinite(y));
        ASSERT_LE(std::fabs(x), 1.5);
        ASSERT_LE(std::fabs(y), 1.0);
    }
}

TEST(Fuzz, RandomAndMutatedTextsNeverBreakTheTable) {
    init_table(0, 0, 1);
    const auto rack = testing::PoolRack(0);
    set_ball_positions(testing::LayoutText(rack).c_str());
    // The braces evaluate in order, and each result is copied before the next call. The strike
    // starts a shot, so it has to be stopped before the rounds begin.
    const std::vector<std::string> seeds = {
        Copy(get_ball_positions()),
        Copy(strike(0.1, 0.2, 0.3, -0.1, 0.2, 0.2, 0, 5, 6)),
        Copy(ball_set_position(0, -0.7, 0.1)),
        Copy(get_ball_logic()),
    };
    stop_simulation();
    Random random(20261226);
    // Only whole-layout texts, one round in four, are counted in these two.
    int accepted = 0;
    int rejected = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        if (random.Below(5) == 0) {
            const std::size_t n = random.Below(64);
            for (std::size_t i = 0; i < n; ++i) {
                // Zero bytes can occur; c_str() then shows the library just the part before the
                // first one.
                text += static_cast<char>(random.Below(256));
            }
        } else {
            text = Mutate(seeds[random.Below(seeds.size())], random);
        }
        const std::string before = Copy(get_ball_positions());
        switch (round % 4) {
        case 0:
            if (set_ball_positions(text.c_str()) == 0) {
                ASSERT_EQ(Copy(get_ball_positions()), before) << text;
                ++rejected;
            } else {
                ++accepted;
            }
            break;
        case 1:
            if (ball_set_position_raw(text.c_str()) == 0) {
                ASSERT_EQ(Copy(get_ball_positions()), before) << text;
            }
            break;
        case 2: {
            const std::string stamped = Copy(add_external_params(text.c_str(), 1, 2));
            // Parsable or not, a non-empty text must not come back empty.
            ASSERT_FALSE(stamped.empty() && !text.empty());
            break;
        }
        default:
            // The result is ignored on purpose: stepping and stopping have to work whether or not
            // a shot began.
            strike_raw(text.c_str());
            for (int step = 0; step < 30; ++step) {
                if (simulate_step(step) != 0) {
                    break;
                }
            }
            stop_simulation();
            break;
        }
        ExpectSaneTable(16);
    }
    // Both roads were taken: the mutations are neither all fatal nor all harmless.
    EXPECT_GT(accepted, 10);
    EXPECT_GT(rejected, 100);
}

}  // namespace
}  // namespace kestrum
