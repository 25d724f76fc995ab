#pragma once

#include <string>
#include <string_view>

namespace baize::platform {

// A link with every byte that may not stand in a web address as it is (spaces, quotes, angle
// brackets, control and non-ASCII bytes ...) written as "%" and two upper-case hexadecimal
// digits. Letters, digits, the address delimiters and existing "%XX" escapes stay, so an address
// that is already well formed is returned unchanged.
std::string PercentEncodeLink(std::string_view link);

}  // namespace baize::platform
