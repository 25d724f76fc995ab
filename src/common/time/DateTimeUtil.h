#pragma once

#include <cstdint>

namespace baize::common {

enum class DateTimeKind { Unspecified, Utc, Local };

// A calendar date-time: microseconds since 1970-01-01 00:00 on its own clock (UTC for Utc,
// the device's wall clock otherwise).
struct DateTime {
    std::int64_t microseconds = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    // Calendar fields on its own clock.
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;

    static DateTime FromUtc(int year, int month, int day, int hour, int minute, int second,
                            int microsecond = 0);
};

// Conversions between Unix time and calendar time.
class DateTimeUtil {
public:
    static constexpr DateTime UnixEpoch{0, DateTimeKind::Utc};

    // The epoch plus whole seconds, in the device's local time.
    static DateTime UnixTimeStampToDateTime(std::int64_t seconds);
    // Whole seconds since the epoch, the fraction cut toward zero; a date-time not marked UTC
    // is taken as local time.
    static std::int64_t ToUnixTimestamp(const DateTime& dateTime);
};

}  // namespace baize::common
