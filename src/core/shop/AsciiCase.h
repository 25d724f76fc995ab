#pragma once

#include <string>
#include <string_view>

namespace baize::core {

// Catalogue ids and text keys are ASCII. Their case is folded by ASCII rules only, never by the
// process locale, whose rules for "I" and "i" differ (Turkish).
constexpr char AsciiToLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string AsciiToLower(std::string_view text);

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Negative, zero or positive as `a` sorts before, with or after `b` ignoring ASCII case.
int CompareIgnoreCase(std::string_view a, std::string_view b);

}  // namespace baize::core
