/*
 * Checks that calendar arithmetic follows the local wall clock, not a fixed count of seconds,
 * around a switch to summer time. The fixture installs a known time zone for each test and
 * restores the previous one, calling Refresh after both changes so the calendar picks them up.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "common/time/LocalCalendar.h"

namespace baize::common {
namespace {

class LocalCalendarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied because setenv may invalidate the pointer from getenv; the optional
        // separates an unset variable from an empty one.
        if (const char* old = std::getenv("TZ")) {
            previous_ = old;
        }
        // Central Europe: summer time from the last Sunday of March, 02:00 -> 03:00.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        LocalCalendar::Refresh();
    }
    void TearDown() override {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        LocalCalendar::Refresh();
    }

    std::optional<std::string> previous_;
};

// 2024-03-30 13:00 local (UTC+1), the day before the clock change.
constexpr std::time_t kSaturday1300 = 1711800000;

TEST_F(LocalCalendarTest, DaysAndTimesOfDayKeepTheWallClockAcrossAClockChange) {
    EXPECT_EQ(LocalCalendar::IsoLocal(kSaturday1300), "2024-03-30T13:00:00");
    EXPECT_EQ(LocalCalendar::TimeOfDay(kSaturday1300), 13 * 3600);
    struct Case {
        std::time_t time;
        const char* local;
    };
    // Adding 36000 seconds to midnight on 31 March would give 11:00, so 10:00 proves wall-clock
    // handling. 26 hours from 30 March means 02:00 next day, an hour that is skipped, hence 03:00.
    // Thirty days back lands on the leap day.
    const Case cases[] = {
        {LocalCalendar::AddDays(kSaturday1300, 1), "2024-03-31T13:00:00"},
        {LocalCalendar::AddDays(kSaturday1300, 2), "2024-04-01T13:00:00"},
        {LocalCalendar::AddDays(kSaturday1300, -30), "2024-02-29T13:00:00"},
        {LocalCalendar::AtTimeOfDay(kSaturday1300, 10 * 3600), "2024-03-30T10:00:00"},
        {LocalCalendar::AtTimeOfDay(LocalCalendar::AddDays(kSaturday1300, 1), 10 * 3600),
         "2024-03-31T10:00:00"},
        {LocalCalendar::AtTimeOfDay(kSaturday1300, 26 * 3600), "2024-03-31T03:00:00"},
        {LocalCalendar::AtTimeOfDay(kSaturday1300, 0), "2024-03-30T00:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalCalendar::IsoLocal(c.time), c.local);
    }
    // The summer day is an hour shorter in real time, the same length on the wall clock.
    EXPECT_EQ(LocalCalendar::AddDays(kSaturday1300, 1) - kSaturday1300, 23 * 3600);
}

TEST_F(LocalCalendarTest, StampHasTenThousandthsOfASecond) {
    using namespace std::chrono;
    const auto time = system_clock::from_time_t(kSaturday1300) + microseconds(123'456);
    // 123456 microseconds are 1234.56 ten-thousandths: the fraction is cut, not rounded to 1235,
    // and zero is padded to four digits.
    EXPECT_EQ(LocalCalendar::Stamp(time), "202403301300001234");
    EXPECT_EQ(LocalCalendar::Stamp(system_clock::from_time_t(kSaturday1300)), "202403301300000000");
}

}  // namespace
}  // namespace baize::common
