/*
 * Tests how random 32-bit draws are mapped to a range, and how calls to the host page are
 * recorded. A source that replays fixed draws makes the mapping exact and shows how many draws it
 * used; the operating system's source is then checked for range and variety only.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "platform/hostpage/RecordingHostPageBridge.h"
#include "platform/random/OsRandomSource.h"
#include "support/LogCapture.h"

namespace baize::platform {
namespace {

// Hands out a fixed sequence of draws.
class Sequence final : public IRandomSource {
public:
    explicit Sequence(std::vector<std::uint32_t> values) : values_(std::move(values)) {}
    // at() throws when the draws run out, so a mapping that draws more often than a case allows
    // fails instead of reading past the end.
    std::uint32_t NextUInt32() override { return values_.at(next_++); }
    size_t Used() const { return next_; }

private:
    std::vector<std::uint32_t> values_;
    size_t next_ = 0;
};

TEST(RandomSource, RangeMapsDrawsIntoTheRangeAndRedrawsTheBiasedTail) {
    struct Case {
        std::vector<std::uint32_t> draws;
        std::int64_t min;
        std::int64_t max;
        std::int64_t expected;
        size_t used;
    };
    // The upper bound is excluded, and each attempt joins two draws, high word first: {0, 5} over
    // 10 to 20 gives 10 + 5 % 10 = 15. For a span of 3, 2^64 leaves one value over, the all-ones
    // one; it is rejected, and {0, 4} then gives 4 % 3 = 1 after four draws. An empty or reversed
    // range returns its minimum without drawing.
    const Case cases[] = {
        {{0, 0}, 1000000, 999999999, 1000000, 2},
        {{0, 5}, 10, 20, 15, 2},
        // The all-ones value lies in the incomplete last block of a span of 3: drawn again.
        {{0xFFFFFFFF, 0xFFFFFFFF, 0, 4}, 0, 3, 1, 4},
        {{}, 7, 7, 7, 0},
        {{}, 9, 3, 9, 0},
    };
    for (const Case& c : cases) {
        Sequence source(c.draws);
        EXPECT_EQ(source.Range(c.min, c.max), c.expected);
        EXPECT_EQ(source.Used(), c.used);
    }
}

TEST(RandomSource, TheSystemSourceStaysInRangeAndVaries) {
    OsRandomSource source;
    // A set drops repeats, so its final size tells whether all values differed.
    std::set<std::int64_t> seen;
    for (int i = 0; i < 64; ++i) {
        const std::int64_t value = source.Range(1000000, 999999999);
        EXPECT_GE(value, 1000000);
        EXPECT_LT(value, 999999999);
        seen.insert(value);
    }
    // 64 draws from a billion values: a repeat would point at a broken source.
    EXPECT_EQ(seen.size(), 64u);
}

TEST(HostPageBridge, RecordsEveryCallInOrderAndLogsOnlyTheFunction) {
    RecordingHostPageBridge bridge;
    testing::LogCapture log;
    bridge.Call("socialApp.buyItem", 42);
    bridge.Call("socialApp.share", std::string("{\"id\":\"private\"}"));
    ASSERT_EQ(bridge.Calls().size(), 2u);
    EXPECT_EQ(bridge.Calls()[0], (RecordingHostPageBridge::Record{"socialApp.buyItem", 42}));
    EXPECT_EQ(bridge.Calls()[1].argument, HostPageArgument(std::string("{\"id\":\"private\"}")));
    EXPECT_TRUE(log.Contains("socialApp.share"));
    // The argument may hold personal data, so it is kept in the record but not in the log.
    EXPECT_FALSE(log.Contains("private"));
}

}  // namespace
}  // namespace baize::platform
