/*
 * Turns the environment's locale setting into the form the application uses. GetLocale picks the
 * first variable that has a value, and LocaleFrom strips, checks and re-cases it, giving the
 * fallback for anything it can't accept.
 */
#include "common/time/Globalization.h"

#include <cctype>
#include <cstdlib>

namespace baize::common {
namespace {

constexpr const char* kFallback = "en_us";

bool AllAlpha(const std::string& s) {
    for (char c : s) {
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    // An empty string fails, so a value such as "_US" without a language gets the fallback.
    return !s.empty();
}

}  // namespace

std::string Globalization::LocaleFrom(const std::string& platformValue) {
    std::string value = platformValue.substr(0, platformValue.find_first_of(".@"));
    if (value.empty() || value == "C" || value == "POSIX") {
        return kFallback;
    }
    // Either separator is accepted and an underscore is written: "pt-br.UTF-8" becomes "pt_BR". A
    // further part, as in "zh_Hans_CN", fails the letter check on the country.
    const auto sep = value.find_first_of("_-");
    std::string language = value.substr(0, sep);
    std::string country = sep == std::string::npos ? std::string() : value.substr(sep + 1);
    if (!AllAlpha(language) || (!country.empty() && !AllAlpha(country))) {
        return kFallback;
    }
    for (char& c : language) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (char& c : country) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return country.empty() ? language : language + "_" + country;
}

std::string Globalization::GetLocale() {
    for (const char* name : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset, but a value of "C" ends the search, so LANG is then
        // not consulted.
        if (value && *value) {
            return LocaleFrom(value);
        }
    }
    return kFallback;
}

}  // namespace baize::common
