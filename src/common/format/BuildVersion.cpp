/*
 * Joins the version constants into a dotted and an underscored text, and negates a scroll value
 * when the platform name contains "Mac", matched with case.
 */
#include "common/format/BuildVersion.h"

#include <SDL.h>

#include <algorithm>

namespace baize::common {

std::string BuildVersion::FormattedVersion() {
    return std::to_string(MAJOR) + "." + std::to_string(MINOR) + "." + std::to_string(BUILD);
}

std::string BuildVersion::AssetBundleVersion() {
    std::string text = std::to_string(MAJOR) + "_" + std::to_string(MINOR) + "_" +
                       std::to_string(BUILD) + "_" + BRANCH;
    // Replacing over the whole text turns a branch "feature/x" into the ending "_feature_x".
    std::replace(text.begin(), text.end(), '/', '_');
    std::replace(text.begin(), text.end(), '\\', '_');
    return text;
}

float ChangeScrollForMac::Scroll(float value, const std::string& operatingSystem) {
    return operatingSystem.find("Mac") != std::string::npos ? -value : value;
}

float ChangeScrollForMac::Scroll(float value) {
    return Scroll(value, SDL_GetPlatform());
}

}  // namespace baize::common
