#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace baize::engine {

// How much of a bad token an error text repeats, in characters.
inline constexpr std::size_t kQuotedInputLimit = 80;

// Input echoed in an error text: in single quotes, cut after kQuotedInputLimit characters
// (whole UTF-8 sequences, marked "..."), a NUL shown as \0 so it cannot end the text early.
std::string QuotedInput(std::string_view text);

}  // namespace baize::engine
