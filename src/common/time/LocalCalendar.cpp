/*
 * Moves instants about by breaking them into local fields, changing the fields and letting mktime
 * turn them back. Fields and FromFields are the two halves of that round trip, used by AddDays and
 * AtTimeOfDay; the remaining readers need only the first. The zone is the process-wide setting
 * that Refresh reloads.
 */
#include "common/time/LocalCalendar.h"

#include <cstdio>

namespace baize::common {

void LocalCalendar::Refresh() {
    // localtime_r isn't required to look at TZ itself, so a changed zone needs this call first.
    tzset();
}

std::tm LocalCalendar::Fields(std::time_t t) {
    std::tm fields{};
    localtime_r(&t, &fields);
    return fields;
}

std::time_t LocalCalendar::FromFields(std::tm fields) {
    // A flag copied from another date could be wrong for the new one and move the result by an
    // hour; -1 makes mktime work it out.
    fields.tm_isdst = -1;
    return std::mktime(&fields);
}

std::time_t LocalCalendar::AddDays(std::time_t t, int days) {
    std::tm fields = Fields(t);
    // The day may leave its month: 31 January plus 1 is day 32, which mktime turns into 1
    // February.
    fields.tm_mday += days;
    return FromFields(fields);
}

std::time_t LocalCalendar::AtTimeOfDay(std::time_t t, int seconds) {
    // Every field in range: mktime would carry excess seconds over as elapsed time, so 36000 s
    // after a winter midnight would land at 11:00 on a summer-time day.
    std::tm fields = Fields(t);
    int days = seconds / kSecondsPerDay;
    int rest = seconds % kSecondsPerDay;
    // A negative time counts back from midnight: -3600 leaves 82800 with one day taken off, 23:00
    // on the day before.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    fields.tm_mday += days;
    fields.tm_hour = rest / 3600;
    fields.tm_min = rest % 3600 / 60;
    fields.tm_sec = rest % 60;
    return FromFields(fields);
}

int LocalCalendar::TimeOfDay(std::time_t t) {
    const std::tm fields = Fields(t);
    return fields.tm_hour * 3600 + fields.tm_min * 60 + fields.tm_sec;
}

std::string LocalCalendar::Stamp(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto sinceEpoch = time.time_since_epoch();
    auto seconds = duration_cast<std::chrono::seconds>(sinceEpoch);
    // The cast truncates toward zero: -0.5 s gives 0, lowered to -1 so that the fraction is a
    // positive 0.5 s, written as 5000.
    if (seconds > sinceEpoch) {
        seconds -= std::chrono::seconds(1);  // floor for instants before 1970
    }
    const auto tenThousandths = duration_cast<microseconds>(sinceEpoch - seconds).count() / 100;
    const std::tm f = Fields(static_cast<std::time_t>(seconds.count()));
    char text[96];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d%04d", f.tm_year + 1900, f.tm_mon + 1,
                  f.tm_mday, f.tm_hour, f.tm_min, f.tm_sec, static_cast<int>(tenThousandths));
    return text;
}

std::string LocalCalendar::IsoLocal(std::time_t t) {
    const std::tm f = Fields(t);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", f.tm_year + 1900,
                  f.tm_mon + 1, f.tm_mday, f.tm_hour, f.tm_min, f.tm_sec);
    return text;
}

}  // namespace baize::common
