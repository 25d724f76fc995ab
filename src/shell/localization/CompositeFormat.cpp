/*
 * One pass from left to right copies plain text and expands placeholders, with i at the next
 * unread character. Malformed input throws, so the caller gets either the complete result or none.
 */
#include "shell/localization/CompositeFormat.h"

#include <cctype>

namespace baize::shell {
namespace {

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::string CompositeFormat(std::string_view format, const std::vector<std::string>& values) {
    std::string out;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Outside a placeholder a closing brace is legal only in pairs; the brace that ends a
        // placeholder is consumed further down and never reaches this test.
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            throw FormatError("unpaired '}' at " + std::to_string(i));
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        ++i;
        if (i >= format.size() || !IsDigit(format[i])) {
            throw FormatError("bad placeholder at " + std::to_string(i));
        }
        std::size_t index = 0;
        while (i < format.size() && IsDigit(format[i])) {
            index = index * 10 + static_cast<std::size_t>(format[i] - '0');
            // Checking after every digit keeps a long run of digits from overflowing index.
            if (index > 1000000) {
                throw FormatError("placeholder index too large");
            }
            ++i;
        }
        long width = 0;
        if (i < format.size() && format[i] == ',') {
            ++i;
            const bool left = i < format.size() && format[i] == '-';
            if (left) {
                ++i;
            }
            if (i >= format.size() || !IsDigit(format[i])) {
                throw FormatError("bad alignment");
            }
            while (i < format.size() && IsDigit(format[i])) {
                width = width * 10 + (format[i] - '0');
                if (width > 1000000) {
                    throw FormatError("alignment too large");
                }
                ++i;
            }
            width = left ? -width : width;
        }
        if (i < format.size() && format[i] == ':') {
            // The format part runs to the first closing brace, so it cannot contain one.
            while (i < format.size() && format[i] != '}') {
                ++i;
            }
        }
        if (i >= format.size() || format[i] != '}') {
            throw FormatError("unclosed placeholder");
        }
        ++i;
        // Syntax is checked before the index, so a malformed placeholder is reported as such even
        // when its value is missing too.
        if (index >= values.size()) {
            throw FormatError("no value for placeholder {" + std::to_string(index) + "}");
        }
        const std::string& value = values[index];
        // The sign only picks the side: "ab" gets three blanks in front for a width of 5 and three
        // behind for -5. A value at least as long as the width is kept whole.
        const auto pad = static_cast<std::size_t>(width < 0 ? -width : width);
        if (width > 0 && value.size() < pad) {
            out.append(pad - value.size(), ' ');
        }
        out += value;
        if (width < 0 && value.size() < pad) {
            out.append(pad - value.size(), ' ');
        }
    }
    return out;
}

}  // namespace baize::shell
