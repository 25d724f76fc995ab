/*
 * Decodes backslash escapes in a single pass from left to right, copying other bytes unchanged, so
 * UTF-8 already in the text survives. Each branch of RegexUnescape consumes one escape and moves
 * the index past it; numeric escapes go through AppendUtf8. A malformed escape emits just its
 * backslash, and the loop then copies the rest as ordinary text.
 */
#include "session/RegexUnescape.h"

#include <cstdint>
#include <optional>

namespace baize::session {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The value of exactly `count` hex digits at `at`, or none when there are fewer.
std::optional<char32_t> Hex(std::string_view text, std::size_t at, std::size_t count) {
    // The subtraction is unsigned, so `at` must not exceed the text's size. Both callers ensure
    // this by first checking that the two characters before `at` exist.
    if (text.size() - at < count) {
        return std::nullopt;
    }
    char32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int digit = HexDigit(text[at + i]);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<char32_t>(digit);
    }
    return value;
}

// Writes one to four bytes by the size of the code: U+00E9 becomes C3 A9. Surrogates must be
// replaced by the caller, as they are not checked here.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Gives none for x, u, c and digits, which lets the later branches handle them.
std::optional<char> Simple(char c) {
    switch (c) {
    case 'a':
        return '\a';
    case 'b':
        return '\b';
    case 'e':
        return '\x1B';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'v':
        return '\v';
    default:
        return std::nullopt;
    }
}

}  // namespace

std::string RegexUnescape(std::string_view text) {
    std::string out;
    // No escape yields more bytes than it occupies, so this one reservation is enough.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\\' || i + 1 == text.size()) {
            out += c;  // a backslash at the end stays
            ++i;
            continue;
        }
        const char e = text[i + 1];
        const std::size_t next = i + 2;
        if (auto simple = Simple(e)) {
            out += *simple;
            i = next;
        } else if (e == 'x' || e == 'u') {
            const std::size_t digits = e == 'x' ? 2 : 4;
            const auto value = Hex(text, next, digits);
            if (!value) {
                out += c;  // too few digits: the sequence stays as text
                ++i;
                continue;
            }
            i = next + digits;
            char32_t code = *value;
            if (IsHighSurrogate(code)) {
                const auto low = text.size() - i >= 2 && text[i] == '\\' && text[i + 1] == 'u'
                                     ? Hex(text, i + 2, 4)
                                     : std::nullopt;
                if (low && IsLowSurrogate(*low)) {
                    code = 0x10000 + ((code - 0xD800) << 10) + (*low - 0xDC00);
                    i += 6;
                } else {
                    code = kReplacement;
                }
            } else if (IsLowSurrogate(code)) {
                code = kReplacement;
            }
            AppendUtf8(out, code);
        } else if (e >= '0' && e <= '7') {
            char32_t value = 0;
            std::size_t at = i + 1;
            for (int n = 0; n < 3 && at < text.size() && text[at] >= '0' && text[at] <= '7';
                 ++n, ++at) {
                value = value * 8 + static_cast<char32_t>(text[at] - '0');
            }
            // Three digits can reach 511, so the value is cut to eight bits: \101 gives A, and
            // \777 gives U+00FF, written as two bytes.
            AppendUtf8(out, value & 0xFF);
            i = at;
        } else if (e == 'c') {
            // At the end of the text the zero stands in for the letter and fails the range check
            // below, so nothing is read past the end.
            char letter = next < text.size() ? text[next] : '\0';
            if (letter >= 'a' && letter <= 'z') {
                letter = static_cast<char>(letter - 'a' + 'A');
            }
            if (letter < '@' || letter > '_') {
                out += c;  // not a control escape: stays as text
                ++i;
                continue;
            }
            // The range from @ to _ maps to 0 through 31: \cA and \ca both give 1, and \c[ gives
            // 27.
            out += static_cast<char>(letter - '@');
            i = next + 1;
        } else {
            // Drops the backslash and keeps the character, so \. gives a dot and \8 gives 8. For a
            // multibyte character this copies the first byte, and the loop copies the others.
            out += e;
            i = next;
        }
    }
    return out;
}

}  // namespace baize::session
