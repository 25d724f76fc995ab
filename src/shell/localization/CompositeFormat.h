#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace baize::shell {

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Composite formatting: "{n}" is replaced by value n (from 0), "{n,w}" pads it to width w
// (left-aligned for negative w), a ":format" part is accepted and ignored for texts; "{{" and
// "}}" stand for single braces. A missing value or an unpaired brace throws FormatError.
std::string CompositeFormat(std::string_view format, const std::vector<std::string>& values);

}  // namespace baize::shell
