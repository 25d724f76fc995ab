#pragma once

#include <string>

namespace baize::common {

// The device locale.
class Globalization {
public:
    // Language in lower case, an underscore and the country in upper case ("pt_BR"), or the
    // language alone; from LC_ALL, else LANG, without codeset or modifier. "en_us" when the
    // platform gives nothing usable.
    static std::string GetLocale();
    // The same rule on a given platform value.
    static std::string LocaleFrom(const std::string& platformValue);
};

}  // namespace baize::common
