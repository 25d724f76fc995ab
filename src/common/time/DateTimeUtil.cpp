/*
 * Converts between counts of microseconds and calendar fields by integer arithmetic alone, asking
 * the C library only for the local time zone. The field getters floor the count to whole seconds
 * and split it with CivilFromSeconds; FromUtc goes the other way through DaysFromCivil. The local
 * conversions shift the count by LocalOffsetAt, so a Local value holds its wall-clock reading as
 * if that were UTC.
 */
#include "common/time/DateTimeUtil.h"

#include <ctime>

namespace baize::common {
namespace {

constexpr std::int64_t kMicro = 1'000'000;

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, which puts the leap day at its very end; January and
    // February belong to the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, from 0: 1 January gives (153 * 10 + 2) / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years of 146097 days. For 1970-01-01 the sum is 4 * 146097 + 135080 = 719468,
    // so the result is 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int year, month, day, hour, minute, second;
};

// The inverse of DaysFromCivil, with the time of day split off first.
Civil CivilFromSeconds(std::int64_t s) {
    std::int64_t days = s / 86400;
    std::int64_t rem = s % 86400;
    // Division truncates toward zero, so before 1970 a day is borrowed: -1 s becomes day -1 with
    // 86399 s left, 23:59:59 on 31 December 1969.
    if (rem < 0) {
        rem += 86400;
        --days;
    }
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, so that dividing by 365 gives the year within the
    // era, 0 to 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
    return {static_cast<int>(y),
            static_cast<int>(m),
            static_cast<int>(d),
            static_cast<int>(rem / 3600),
            static_cast<int>(rem % 3600 / 60),
            static_cast<int>(rem % 60)};
}

// Rounds toward minus infinity: -1 microsecond falls in second -1, not in second 0 as plain
// division would have it.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

// Seconds the local wall clock is ahead of UTC at a UTC instant.
std::int64_t LocalOffsetAt(std::int64_t utcSeconds) {
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // The local fields are read back as though they were UTC, so the difference from the real
    // instant is the offset, 7200 where clocks are two hours ahead.
    const std::int64_t wall =
        DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                      static_cast<unsigned>(local.tm_mday)) *
            86400 +
        local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return wall - utcSeconds;
}

Civil FieldsOf(const DateTime& dt) {
    return CivilFromSeconds(FloorDiv(dt.microseconds, kMicro));
}

}  // namespace

int DateTime::Year() const {
    return FieldsOf(*this).year;
}
int DateTime::Month() const {
    return FieldsOf(*this).month;
}
int DateTime::Day() const {
    return FieldsOf(*this).day;
}
int DateTime::Hour() const {
    return FieldsOf(*this).hour;
}
int DateTime::Minute() const {
    return FieldsOf(*this).minute;
}
int DateTime::Second() const {
    return FieldsOf(*this).second;
}

DateTime DateTime::FromUtc(int year, int month, int day, int hour, int minute, int second,
                           int microsecond) {
    // The month must be 1 to 12, while larger hours, minutes and seconds simply add on: hour 24 is
    // the next midnight.
    const std::int64_t seconds =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
        hour * 3600 + minute * 60 + second;
    return {seconds * kMicro + microsecond, DateTimeKind::Utc};
}

DateTime DateTimeUtil::UnixTimeStampToDateTime(std::int64_t seconds) {
    return {(seconds + LocalOffsetAt(seconds)) * kMicro, DateTimeKind::Local};
}

std::int64_t DateTimeUtil::ToUnixTimestamp(const DateTime& dateTime) {
    std::int64_t utcMicro = dateTime.microseconds;
    if (dateTime.kind != DateTimeKind::Utc) {
        // The offset at the wall time taken as UTC is corrected by one more lookup, which
        // settles it outside the hour around a clock change.
        const std::int64_t wallSeconds = FloorDiv(dateTime.microseconds, kMicro);
        // With an offset of +1 h changing to +2 h at 01:00 UTC, a wall time of 01:30 first finds
        // +2 h; the second lookup, at 23:30 UTC the day before, finds the right +1 h.
        std::int64_t offset = LocalOffsetAt(wallSeconds);
        offset = LocalOffsetAt(wallSeconds - offset);
        utcMicro -= offset * kMicro;
    }
    return (utcMicro - UnixEpoch.microseconds) / kMicro;  // truncates toward zero
}

}  // namespace baize::common
