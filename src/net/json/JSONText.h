#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text helpers of the JSON value class: trimming, escaping on entry and number conversion.
namespace baize::net::jsontext {

// Drops JSON::WHITESPACE from both ends (the byte-order mark as its UTF-8 bytes).
std::string_view Trim(std::string_view text);

// The text as it must stand between quotes: quotation marks, reverse solidi and control
// characters escaped; everything else, UTF-8 included, unchanged.
std::string Escape(std::string_view text);

// Reads a decimal number: optional sign, digits with an optional fraction (either part may be
// empty, not both), optional exponent; nothing else. False for anything else and for a
// magnitude beyond the double range; a value too small to represent reads as zero.
bool ParseNumber(std::string_view text, double& out);

// Writes a finite number as printf's "%.15G" would, independent of the locale.
// `buffer` needs kNumberBufferSize bytes; returns the length written.
constexpr std::size_t kNumberBufferSize = 32;
std::size_t FormatNumber(double value, char* buffer);

}  // namespace baize::net::jsontext
