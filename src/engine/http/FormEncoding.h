#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/http/HttpRequest.h"

namespace baize::engine {

// application/x-www-form-urlencoded: letters, digits and "-._~" stay, a space becomes "+",
// every other byte becomes "%" and two upper-case hexadecimal digits.
std::string FormEncode(std::string_view text);

// "name=value&name=value" with both sides encoded.
std::string FormEncode(const std::vector<HttpFormField>& fields);

// A value for a query of a web address (RFC 3986): letters, digits and "-._~" stay, every other
// byte, the space included, becomes "%" and two upper-case hexadecimal digits.
std::string QueryEncode(std::string_view text);

}  // namespace baize::engine
