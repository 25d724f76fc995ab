#pragma once

#include <string>

#include "common/time/Globalization.h"

namespace baize::common {

// Application facts read by analytics and other features.
class ApplicationModel {
public:
    // The device locale; readers wanting the language take the part before the first '_'.
    std::string Language = Globalization::GetLocale();
    // The product id sent with analytics events.
    std::string GameID = "ORRINDALE_V2";
    // Set once per start, when loading has finished.
    int DeviceRuns = 0;
    // True once the application quits.
    bool AppIsTerminate = false;

    std::string LanguageCode() const { return Language.substr(0, Language.find('_')); }
};

}  // namespace baize::common
