#pragma once

#include <string>

namespace baize::common {

class BuildVersion {
public:
    static constexpr int MAJOR = 2;
    static constexpr int MINOR = 10;
    static constexpr int BUILD = 3;
    static constexpr const char* BRANCH = "editor";

    // "2.10.3"
    static std::string FormattedVersion();
    // "2_10_3_editor", with any path separator of the branch turned into "_".
    static std::string AssetBundleVersion();
};

// The version shown on the lobby's build label.
struct CurrentBundleVersion {
    static constexpr const char* version = "2.10.2";
};

// Scroll views of the browser build scroll the other way on a Mac.
class ChangeScrollForMac {
public:
    static float Scroll(float value, const std::string& operatingSystem);
    // With the description of the system this runs on.
    static float Scroll(float value);
};

}  // namespace baize::common
