#pragma once

#include <map>
#include <string>

namespace baize::common {

class WWWHelper {
public:
    // Whether a downloaded reply is a still image: its content type starts with "image/" and is
    // not a gif. Header names are matched without regard to case. A reply without a content type
    // throws std::invalid_argument.
    static bool IsStaticImage(const std::map<std::string, std::string>& headers);
};

}  // namespace baize::common
