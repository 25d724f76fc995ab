#pragma once

#include <chrono>
#include <ctime>
#include <string>

namespace baize::common {

// Calendar arithmetic in the device's local time zone (TZ honoured), over the C library's
// localtime_r and mktime: moving by whole days or to a time of day keeps the wall clock, so a
// daylight-saving change in between does not shift the hour. Seconds are whole.
class LocalCalendar {
public:
    static constexpr int kSecondsPerDay = 24 * 60 * 60;

    // Re-reads the time-zone setting (TZ may have changed since the last call).
    static void Refresh();

    static std::tm Fields(std::time_t t);
    // The instant of local fields after normalisation (out-of-range fields carry over);
    // tm_isdst is taken from the date, whatever the fields say.
    static std::time_t FromFields(std::tm fields);

    // The same wall-clock time `days` days later (earlier when negative).
    static std::time_t AddDays(std::time_t t, int days);
    // The date of `t` at `seconds` after its midnight (24 h and more run into the next days).
    static std::time_t AtTimeOfDay(std::time_t t, int seconds);
    // Seconds since the local midnight of `t`'s date, by its wall clock.
    static int TimeOfDay(std::time_t t);

    // "yyyyMMddHHmmssffff": local date and time with ten-thousandths of a second.
    static std::string Stamp(std::chrono::system_clock::time_point time);
    // "YYYY-MM-DDTHH:MM:SS" in local time.
    static std::string IsoLocal(std::time_t t);
};

}  // namespace baize::common
