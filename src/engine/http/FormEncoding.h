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

}  // namespace baize::engine
