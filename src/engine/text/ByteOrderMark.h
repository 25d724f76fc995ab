#pragma once

#include <string_view>

namespace baize::engine {

// The UTF-8 byte-order mark some editors put at the start of a text file.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Text files are UTF-8; a leading byte-order mark would otherwise stick to the first token.
constexpr std::string_view WithoutByteOrderMark(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    return text;
}

}  // namespace baize::engine
