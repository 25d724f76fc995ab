/*
 * Judges a reply by its content type header; the first name that matches settles the answer.
 */
#include "common/format/WWWHelper.h"

#include <cctype>
#include <stdexcept>

namespace baize::common {
namespace {

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // toupper is undefined for negative values, so a plain char above 127 needs the cast.
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool WWWHelper::IsStaticImage(const std::map<std::string, std::string>& headers) {
    for (const auto& [name, value] : headers) {
        if (EqualsIgnoreCase(name, "CONTENT-TYPE")) {
            // The length test comes first because size() - 3 would wrap around on a shorter value.
            if (value.size() >= 3 && value.compare(value.size() - 3, 3, "gif") == 0) {
                return false;
            }
            // rfind from position 0 can match only at the start.
            return value.rfind("image/", 0) == 0;
        }
    }
    throw std::invalid_argument("reply has no CONTENT-TYPE header");
}

}  // namespace baize::common
