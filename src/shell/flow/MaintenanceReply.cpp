/*
 * Turns the maintenance reply into a wait in seconds by reading two text fields strictly and
 * subtracting them. An unreadable part gives nothing rather than zero, so the caller can tell a
 * bad reply from a wait that is over.
 */
#include "shell/flow/MaintenanceReply.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "net/json/JSON.h"

namespace baize::shell {

namespace {

std::optional<std::int64_t> WholeSeconds(const net::JSON* data, const char* name) {
    const net::JSON* field = data->GetField(name);
    if (!field || !field->IsString() || field->str.empty()) {
        return std::nullopt;
    }
    const std::string& text = field->str;
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    // The parse must use up the whole text: "12a" yields 12 but stops before the end, so it is
    // refused.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<float> MaintenanceCountdown(const net::JSON* reply) {
    const net::JSON* data = reply ? reply->GetField("data") : nullptr;
    if (!data || !data->IsObject()) {
        return std::nullopt;
    }
    const auto current = WholeSeconds(data, "current_time");
    const auto endTime = WholeSeconds(data, "end_time");
    if (!current || !endTime) {
        return std::nullopt;
    }
    // The difference of two 64-bit values may not fit in one.
    const long double wait =
        static_cast<long double>(*endTime) - static_cast<long double>(*current);
    // Negative when the end has passed: current 1000 and end 900 give -100.
    return static_cast<float>(wait);
}

}  // namespace baize::shell
