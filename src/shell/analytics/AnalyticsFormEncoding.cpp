/*
 * Turns a record's text into the body of a form post, byte by byte, with one output string sized
 * up front for the worst case.
 */
#include "shell/analytics/AnalyticsFormEncoding.h"

#include <string_view>

namespace baize::shell {
namespace {

// Printable characters that are escaped all the same.
constexpr std::string_view kEscaped = "@&;:<>=?/\\!#%+$,{}|^[]'\"`";

// Bytes of 128 and above fail the upper bound, so multi-byte UTF-8 characters are escaped byte by
// byte.
bool Kept(unsigned char c) {
    return c > 32 && c <= 126 && kEscaped.find(static_cast<char>(c)) == std::string_view::npos;
}

}  // namespace

std::string AnalyticsFormEncoding::Encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ') {
            out += '+';
        } else if (Kept(c)) {
            out += ch;
        } else {
            out += '%';
            // High half first: the byte 0xC3 gives "%c3".
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
    return out;
}

std::string AnalyticsFormEncoding::Body(std::string_view recordText) {
    return "data=" + Encode(recordText);
}

}  // namespace baize::shell
