/*
 * Converts text and numbers for JSON character by character, with no influence from the locale.
 * Number reading and writing try an integer path first and fall back to std::from_chars or
 * std::to_chars, so a shortcut must give the same result as the slow road. FormatNumber tries
 * whole numbers, then FormatExact, then FormatPrecise; FormatExact leaves the layout of its digits
 * to WriteG15. Nothing here keeps state between calls. Trim returns a view into the caller's text,
 * and the number writers fill the caller's buffer and return a length, without a terminating zero.
 */
#include "net/json/JSONText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// The result points into the same storage, so the caller's text must outlive it. Spaces and marks
// may alternate, so each loop runs until it finds neither: a mark, a space and another mark all
// go. A text of nothing else ends up empty.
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
    // The first pass finds the size, so the second can append without growing the string. Going
    // through unsigned char matters: where char is signed, UTF-8 bytes from 0x80 up would be
    // negative and pass the < 0x20 test as control characters.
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

// Checks the whole grammar by hand before converting, since from_chars alone would also take inf
// and nan and would stop quietly before trailing text. The positions found on the way serve the
// range check at the end. `out` is written only when the result is true. An empty text, a lone
// sign and a lone point fail; 5. and .5 pass.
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
        // An exponent mark needs at least one digit after it, so 1e and 1e+ fail.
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
        // The sign is applied to the double and not to the integer, so that -0 keeps its sign.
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
    // In 123 the first non-zero digit stands two places above the units, so magnitude becomes 2.
    // Leading zeros are passed over.
    for (std::size_t k = intStart; k < intStart + intDigits; ++k) {
        if (text[k] != '0') {
            magnitude = static_cast<std::int64_t>(intStart + intDigits - k) - 1;
            found = true;
            break;
        }
    }
    if (!found) {
        // In 0.001 the first non-zero digit is the third after the point: k - fracStart is 2 and
        // magnitude becomes -3.
        for (std::size_t k = fracStart; k < fracStart + fracDigits; ++k) {
            if (text[k] != '0') {
                magnitude = -static_cast<std::int64_t>(k - fracStart) - 1;
                found = true;
                break;
            }
        }
    }
    // With only zero digits the value is zero, whatever the exponent says.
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
    // 1e400 gives 0 + 400, an overflow, and fails; 0.001e-400 gives -3 - 400 and reads as zero.
    // The sign of the sum is enough, because a range failure happens only hundreds of powers of
    // ten away from 1.
    magnitude += exponentNegative ? -exponent : exponent;
    if (magnitude > 0) {
        return false;
    }
    out = negative ? -0.0 : 0.0;
    return true;
}

namespace {

// %.15G through the general (exact, but slow) conversion.
std::size_t FormatPrecise(double value, char* buffer) {
    // A finite value takes at most 22 characters here, as in -1.23456789012345E-300, so the buffer
    // of kNumberBufferSize bytes cannot run out.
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

// Writes significant digits `digits` (no trailing zeros) with decimal exponent `exponent` in
// the form of %G with precision 15.
std::size_t WriteG15(bool negative, const char* digits, int count, int exponent, char* buffer) {
    char* out = buffer;
    if (negative) {
        *out++ = '-';
    }
    // Digits 15 with exponent -5 give 1.5E-05: the exponent carries a sign and at least two
    // digits, a third only from 100 up.
    if (exponent < -4 || exponent >= 15) {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            for (int k = 1; k < count; ++k) {
                *out++ = digits[k];
            }
        }
        *out++ = 'E';
        *out++ = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude >= 100) {
            *out++ = static_cast<char>('0' + magnitude / 100);
        }
        *out++ = static_cast<char>('0' + (magnitude / 10) % 10);
        *out++ = static_cast<char>('0' + magnitude % 10);
    } else if (exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        // Exponent -3 needs two zeros after the point, so digits 15 become 0.0015.
        for (int k = -1; k > exponent; --k) {
            *out++ = '0';
        }
        for (int k = 0; k < count; ++k) {
            *out++ = digits[k];
        }
    } else {
        // Zeros fill the places down to the units when the digits run out: 15 with exponent 2
        // gives 150. With exponent 0 the rest goes behind a point, giving 1.5.
        for (int k = 0; k <= exponent; ++k) {
            *out++ = k < count ? digits[k] : '0';
        }
        if (count > exponent + 1) {
            *out++ = '.';
            for (int k = exponent + 1; k < count; ++k) {
                *out++ = digits[k];
            }
        }
    }
    return static_cast<std::size_t>(out - buffer);
}

// Wide enough for a 53-bit mantissa times 10^19, which stays below 2^117. The __extension__ mark
// keeps pedantic builds from warning about the non-standard type.
__extension__ typedef unsigned __int128 Uint128;

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The index is the power. 10^19 is the largest that fits in 64 bits, and FormatExact checks its
// scale against this end of the table.
constexpr std::uint64_t kPowersOfTen[] = {1ull,
                                          10ull,
                                          100ull,
                                          1000ull,
                                          10000ull,
                                          100000ull,
                                          1000000ull,
                                          10000000ull,
                                          100000000ull,
                                          1000000000ull,
                                          10000000000ull,
                                          100000000000ull,
                                          1000000000000ull,
                                          10000000000000ull,
                                          100000000000000ull,
                                          1000000000000000ull,
                                          10000000000000000ull,
                                          100000000000000000ull,
                                          1000000000000000000ull,
                                          10000000000000000000ull};

// Rounds |value| in [1e-5, 1e15) to 15 significant digits exactly, in integer arithmetic:
// value = m * 2^e, and m * 10^s / 2^-e fits in 128 bits for that range. Ties go to the even
// digit, as printf does. False outside the range (the caller then takes the slow road).
bool FormatExact(double value, char* buffer, std::size_t& length) {
    const double magnitude = std::fabs(value);
    // Written as a negated test so that NaN, which fails every comparison, is turned away too.
    if (!(magnitude >= 1e-5 && magnitude < 1e15)) {
        return false;
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    // Normal numbers only in this range: value = mantissa * 2^(binaryExponent - 53).
    const int binaryExponent = static_cast<int>(bits >> 52) - 1022;
    // Restores the leading one bit, which the stored format leaves out for normal numbers.
    const std::uint64_t mantissa = (bits & ((1ull << 52) - 1)) | (1ull << 52);
    const int shift = 53 - binaryExponent;  // value = mantissa / 2^shift; 3 <= shift <= 70
    // First guess of the decimal exponent, floor((binaryExponent - 1) * log10(2)); it is at
    // most one too small.
    int exponent = ((binaryExponent - 1) * 78913) >> 18;
    constexpr std::uint64_t kLow = 100000000000000ull;    // 10^14
    constexpr std::uint64_t kHigh = 1000000000000000ull;  // 10^15
    // 12.5 starts with exponent 0: scaled by 10^14 the quotient is 1250000000000000, not below
    // kHigh, so the exponent becomes 1 and the next try gives 125000000000000. Each attempt starts
    // from the unrounded product, so a wrong guess costs no accuracy.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int scale = 14 - exponent;
        // A guess can fall outside the table near the lower bound: 1.2e-5 has binaryExponent -16
        // and guess -6, which asks for scale 20. Such values take the slow road.
        if (scale < 0 || scale > 19) {
            return false;
        }
        const Uint128 scaled = static_cast<Uint128>(mantissa) * kPowersOfTen[scale];
        Uint128 quotient = scaled >> shift;
        if (quotient >= kHigh) {
            ++exponent;
            continue;
        }
        if (quotient < kLow) {
            --exponent;
            continue;
        }
        const Uint128 remainder = scaled - (quotient << shift);
        const Uint128 half = static_cast<Uint128>(1) << (shift - 1);
        if (remainder > half || (remainder == half && (quotient & 1) != 0)) {
            ++quotient;
        }
        // Rounding up can carry into a sixteenth digit. 0.9999999999999999 reaches 10^15 here and
        // becomes 10^14 with exponent 0, which prints as 1.
        if (quotient == kHigh) {
            quotient = kLow;
            ++exponent;
        }
        char digits[16];
        auto rest = static_cast<std::uint64_t>(quotient);
        // Seven pairs fill positions 14 down to 1; the one digit left is the leading one, never
        // zero because the quotient is at least kLow.
        for (int k = 13; k >= 1; k -= 2) {
            const auto pair = static_cast<unsigned>(rest % 100);
            rest /= 100;
            digits[k] = kDigitPairs[2 * pair];
            digits[k + 1] = kDigitPairs[2 * pair + 1];
        }
        digits[0] = static_cast<char>('0' + rest);
        int count = 15;
        while (count > 1 && digits[count - 1] == '0') {
            --count;
        }
        length = WriteG15(std::signbit(value), digits, count, exponent, buffer);
        return true;
    }
    return false;
}

}  // namespace

std::size_t FormatNumber(double value, char* buffer) {
    // Whole numbers below 10^15 print in plain notation with all their digits, as %.15G does.
    if (std::fabs(value) < 1e15 && std::trunc(value) == value) {
        // Zero is handled apart because the integer cast below would lose the sign of -0.
        if (value == 0.0) {
            if (std::signbit(value)) {
                buffer[0] = '-';
                buffer[1] = '0';
                return 2;
            }
            buffer[0] = '0';
            return 1;
        }
        // The bound of 10^15 checked above keeps this cast within the range of int64.
        const auto whole = static_cast<std::int64_t>(value);
        const auto result = std::to_chars(buffer, buffer + kNumberBufferSize, whole);
        return static_cast<std::size_t>(result.ptr - buffer);
    }
    std::size_t length = 0;
    if (FormatExact(value, buffer, length)) {
        return length;
    }
    return FormatPrecise(value, buffer);
}

}  // namespace baize::net::jsontext
