#pragma once

#include <string>

namespace baize::shell {

// Values the build sets (BAIZE_AD_UNIT_ID, BAIZE_AD_APP_KEY); placeholders by default.
struct AdsBuildSettings {
    // 16 lower-case letters and digits.
    static std::string RewardedVideoAdUnitId();
    // 9 lower-case hexadecimal characters.
    static std::string MediationApplicationKey();
};

}  // namespace baize::shell
