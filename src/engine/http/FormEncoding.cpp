/*
 * Turns text into percent-encoded form for request bodies and web address queries. Both public
 * encoders share one byte-wise routine and differ only in how they write a space; the field list
 * version joins encoded pairs.
 */
#include "engine/http/FormEncoding.h"

namespace baize::engine {

namespace {

// Works on bytes, not characters: a two-byte UTF-8 letter such as C3 A9 becomes "%C3%A9".
std::string PercentEncode(std::string_view text, bool spaceAsPlus) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                                byte == '_' || byte == '~';
        if (unreserved) {
            out += c;
        } else if (byte == ' ' && spaceAsPlus) {
            out += '+';
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

}  // namespace

std::string FormEncode(std::string_view text) {
    return PercentEncode(text, true);
}

std::string QueryEncode(std::string_view text) {
    return PercentEncode(text, false);
}

std::string FormEncode(const std::vector<HttpFormField>& fields) {
    std::string out;
    for (const HttpFormField& field : fields) {
        // After the first field the output holds at least "=", so a separator is added even when
        // that field's name and value were both empty.
        if (!out.empty()) {
            out += '&';
        }
        out += FormEncode(field.name);
        out += '=';
        out += FormEncode(field.value);
    }
    return out;
}

}  // namespace baize::engine
