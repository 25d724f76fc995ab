/*
 * Reads single fields out of a web-login reply and writes doubles as whole-number text. Both
 * readers look a field up by name and give none when it is absent or of an unsuitable kind, so a
 * caller tests one optional and not the JSON kind.
 */
#include "session/weblogin/WebLoginReply.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "net/json/JSON.h"

namespace baize::session {

std::optional<std::string> WebLoginReply::Text(const net::JSON& reply, const char* name) {
    const net::JSON* field = reply.GetField(name);
    if (field == nullptr || !field->IsString()) {
        return std::nullopt;
    }
    return field->str;
}

std::optional<int> WebLoginReply::Integer(const net::JSON& reply, const char* name) {
    const net::JSON* field = reply.GetField(name);
    if (field == nullptr) {
        return std::nullopt;
    }
    if (field->IsNumber()) {
        const double n = field->n;
        // The range test must come before the cast, since casting a double that does not fit an
        // int is undefined. 3.0 gives 3; 3.5 and NaN both fail the first comparison and give none.
        if (std::trunc(n) != n || n < std::numeric_limits<int>::min() ||
            n > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(n);
    }
    if (!field->IsString() || field->str.empty()) {
        return std::nullopt;
    }
    int value = 0;
    const char* begin = field->str.data();
    const char* end = begin + field->str.size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The whole text must be used up: "12" gives 12, "12a" stops before the end, and " 12" or
    // "+12" fails at the first character.
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::string WebLoginReply::NoDecimals(double value) {
    if (!std::isfinite(value)) {
        return "0";
    }
    const double rounded = std::round(value);
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 0);
    std::string text(buffer, error == std::errc{} ? end : buffer);
    // Rounding -0.4 gives negative zero, which is printed with its sign.
    return text == "-0" ? "0" : text;
}

}  // namespace baize::session
