/*
 * Copies a link byte by byte, keeping permitted characters and complete escapes and writing the
 * rest as three-character escapes.
 */
#include "platform/share/PercentEncoding.h"

#include <cctype>

namespace baize::platform {

namespace {

// Takes an unsigned char because std::isalnum is undefined for negative values. '%' is not listed
// here, since it depends on what follows.
bool StaysAsIs(unsigned char c) {
    if (std::isalnum(c)) {
        return true;
    }
    switch (c) {
    case '-':
    case '.':
    case '_':
    case '~':  // unreserved
    case ':':
    case '/':
    case '?':
    case '#':
    case '[':
    case ']':
    case '@':  // delimiters
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=':
        return true;
    default:
        return false;
    }
}

// Both digits must lie inside the link, so a "%4" at the very end is not an escape.
bool IsEscape(std::string_view link, size_t at) {
    return at + 2 < link.size() && std::isxdigit(static_cast<unsigned char>(link[at + 1])) &&
           std::isxdigit(static_cast<unsigned char>(link[at + 2]));
}

}  // namespace

std::string PercentEncodeLink(std::string_view link) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(link.size());
    for (size_t i = 0; i < link.size(); ++i) {
        const auto c = static_cast<unsigned char>(link[i]);
        // An existing "%20" is kept rather than encoded twice, while the lone percent sign in
        // "100%" becomes "100%25".
        if (StaysAsIs(c) || (c == '%' && IsEscape(link, i))) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            // The high four bits come first: a space, 0x20, gives '2' and '0'.
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

}  // namespace baize::platform
