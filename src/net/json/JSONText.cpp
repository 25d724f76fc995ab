#include "net/json/JSONText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace baize::net::jsontext {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\r' || c == '\n' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr char kHex[] = "0123456789abcdef";

}  // namespace

std::string_view Trim(std::string_view text) {
    for (;;) {
        if (!text.empty() && IsAsciiSpace(text.front())) {
            text.remove_prefix(1);
        } else if (text.starts_with(kByteOrderMark)) {
            text.remove_prefix(kByteOrderMark.size());
        } else {
            break;
        }
    }
    for (;;) {
        if (!text.empty() && IsAsciiSpace(text.back())) {
            text.remove_suffix(1);
        } else if (text.ends_with(kByteOrderMark)) {
            text.remove_suffix(kByteOrderMark.size());
        } else {
            break;
        }
    }
    return text;
}

std::string Escape(std::string_view text) {
    std::size_t extra = 0;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            extra += 1;
        } else if (c < 0x20) {
            extra += 5;
        }
    }
    if (extra == 0) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size() + extra);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            } else {
                out += ch;
            }
        }
    }
    return out;
}

bool ParseNumber(std::string_view text, double& out) {
    const std::size_t len = text.size();
    std::size_t i = 0;
    bool negative = false;
    if (i < len && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t intStart = i;
    while (i < len && IsDigit(text[i])) {
        ++i;
    }
    const std::size_t intDigits = i - intStart;
    std::size_t fracStart = i;
    std::size_t fracDigits = 0;
    bool hasPoint = false;
    if (i < len && text[i] == '.') {
        hasPoint = true;
        fracStart = ++i;
        while (i < len && IsDigit(text[i])) {
            ++i;
        }
        fracDigits = i - fracStart;
    }
    if (intDigits + fracDigits == 0) {
        return false;
    }
    bool hasExponent = false;
    bool exponentNegative = false;
    std::size_t expStart = i;
    if (i < len && (text[i] == 'e' || text[i] == 'E')) {
        hasExponent = true;
        ++i;
        if (i < len && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        expStart = i;
        while (i < len && IsDigit(text[i])) {
            ++i;
        }
        if (i == expStart) {
            return false;
        }
    }
    if (i != len) {
        return false;
    }

    // Whole numbers of up to 15 digits are exact in a double: no need for the general reader.
    if (!hasPoint && !hasExponent && intDigits <= 15) {
        std::int64_t whole = 0;
        for (std::size_t k = intStart; k < intStart + intDigits; ++k) {
            whole = whole * 10 + (text[k] - '0');
        }
        const auto value = static_cast<double>(whole);
        out = negative ? -value : value;
        return true;
    }

    // from_chars takes no leading plus sign.
    const std::size_t from = (len > 0 && text[0] == '+') ? 1 : 0;
    double value = 0.0;
    const auto result =
        std::from_chars(text.data() + from, text.data() + len, value, std::chars_format::general);
    if (result.ec == std::errc() && result.ptr == text.data() + len) {
        out = value;
        return true;
    }
    if (result.ec != std::errc::result_out_of_range) {
        return false;
    }
    // Out of range: tell overflow from underflow by the decimal exponent of the leading digit.
    std::int64_t magnitude = 0;
    bool found = false;
    for (std::size_t k = intStart; k < intStart + intDigits; ++k) {
        if (text[k] != '0') {
            magnitude = static_cast<std::int64_t>(intStart + intDigits - k) - 1;
            found = true;
            break;
        }
    }
    if (!found) {
        for (std::size_t k = fracStart; k < fracStart + fracDigits; ++k) {
            if (text[k] != '0') {
                magnitude = -static_cast<std::int64_t>(k - fracStart) - 1;
                found = true;
                break;
            }
        }
    }
    if (!found) {
        out = negative ? -0.0 : 0.0;
        return true;
    }
    std::int64_t exponent = 0;
    for (std::size_t k = expStart; hasExponent && k < len; ++k) {
        exponent = exponent * 10 + (text[k] - '0');
        if (exponent > 1'000'000'000) {
            break;  // saturate: far beyond any double either way
        }
    }
    magnitude += exponentNegative ? -exponent : exponent;
    if (magnitude > 0) {
        return false;
    }
    out = negative ? -0.0 : 0.0;
    return true;
}

std::size_t FormatNumber(double value, char* buffer) {
    // Whole numbers below 10^15 print in plain notation with all their digits, as %.15G does.
    if (std::fabs(value) < 1e15 && std::trunc(value) == value) {
        if (value == 0.0) {
            if (std::signbit(value)) {
                buffer[0] = '-';
                buffer[1] = '0';
                return 2;
            }
            buffer[0] = '0';
            return 1;
        }
        const auto whole = static_cast<std::int64_t>(value);
        const auto result = std::to_chars(buffer, buffer + kNumberBufferSize, whole);
        return static_cast<std::size_t>(result.ptr - buffer);
    }
    const auto result =
        std::to_chars(buffer, buffer + kNumberBufferSize, value, std::chars_format::general, 15);
    const auto length = static_cast<std::size_t>(result.ptr - buffer);
    for (std::size_t k = 0; k < length; ++k) {
        if (buffer[k] == 'e') {
            buffer[k] = 'E';
            break;
        }
    }
    return length;
}

}  // namespace baize::net::jsontext
