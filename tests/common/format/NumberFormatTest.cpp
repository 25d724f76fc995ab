/*
 * Checks the display forms of whole amounts: a short form with K and M, a form with comma groups,
 * and the chip helpers that scale a server amount before using them. Table cases cover the limits
 * of the 64-bit range, and one test switches the process locale to show that the output does not
 * follow it.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <string>

#include "common/format/GamechipsHelpers.h"
#include "common/format/NumberFormat.h"

namespace baize::common {
namespace {

struct Case {
    std::int64_t value;
    const char* expected;
};

TEST(NumberFormatTest, ShorthandRoundsTheSinglePrecisionQuotientHalfUp) {
    // Values below 1000, negative ones included, are printed plain. The unit is chosen before
    // rounding, so 999999 stays in thousands and shows as "1000.0 K". At the maximum, 7
    // significant digits survive and zeros fill the rest.
    const Case cases[] = {
        {999, "999"},
        {0, "0"},
        {-5000, "-5000"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {1000, "1.0 K"},
        {1049, "1.0 K"},
        {1050, "1.1 K"},  // 1.0499999523 is 1.050000 at 7 digits, then rounds up
        {1500, "1.5 K"},
        {99950, "100.0 K"},
        {999999, "1000.0 K"},
        {1000000, "1.0 M"},
        {1050000, "1.1 M"},
        {123456789, "123.5 M"},
        {std::numeric_limits<std::int64_t>::max(), "9223372000000.0 M"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormat::Shorthand(c.value), c.expected) << c.value;
    }
}

TEST(NumberFormatTest, GroupedUsesCommasAtEveryThousand) {
    // The sign is not counted as a digit, so -999 gets no comma. The minimum is listed because its
    // positive counterpart does not fit in 64 bits.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {-1000, "-1,000"},
        {-999, "-999"},
        {123456, "123,456"},
        {1234567, "1,234,567"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormat::Grouped(c.value), c.expected) << c.value;
    }
}

TEST(NumberFormatTest, IgnoresTheProcessLocale) {
    // A locale with other separators must not leak into the display forms.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call may overwrite the string behind the returned pointer.
    const std::string saved = previous ? previous : "C";
    // A failed call leaves the locale as it was, so the skip has nothing to restore.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "de_DE locale not installed";
    }
    EXPECT_EQ(NumberFormat::Shorthand(1500), "1.5 K");
    EXPECT_EQ(NumberFormat::Grouped(1500), "1,500");
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(GamechipsHelpersTest, ShowsTenTimesTheServerAmountOutsideThePortal) {
    EXPECT_EQ(GamechipsHelpers::RealGamechipsValue(150, false), 1500);
    EXPECT_EQ(GamechipsHelpers::RealGamechips(150, false), "1500");
    EXPECT_EQ(GamechipsHelpers::RealGamechipsWithFormat(150, false), "1,500");
    EXPECT_EQ(GamechipsHelpers::RealGamechipsShorthand(150, false), "1.5 K");
    // The forms without "Real" in the name do not scale: 150 stays 150.
    EXPECT_EQ(GamechipsHelpers::NumberWithFormat(150), "150");
    EXPECT_EQ(GamechipsHelpers::Shorthand(150), "150");
}

TEST(GamechipsHelpersTest, PortalAmountsAreAlreadyInDisplayUnits) {
    EXPECT_EQ(GamechipsHelpers::RealGamechipsValue(150, true), 150);
    EXPECT_EQ(GamechipsHelpers::RealGamechipsWithFormat(123456, true), "123,456");
    EXPECT_EQ(GamechipsHelpers::RealGamechipsShorthand(150, true), "150");
}

}  // namespace
}  // namespace baize::common
