#include "shell/ads/AdsBuildSettings.h"

// The build passes these to this file only; the defaults are placeholders.
#ifndef BAIZE_AD_UNIT_ID
#define BAIZE_AD_UNIT_ID "baizeplaceholder"
#endif
#ifndef BAIZE_AD_APP_KEY
#define BAIZE_AD_APP_KEY "000000000"
#endif

namespace baize::shell {

std::string AdsBuildSettings::RewardedVideoAdUnitId() {
    return BAIZE_AD_UNIT_ID;
}

std::string AdsBuildSettings::MediationApplicationKey() {
    return BAIZE_AD_APP_KEY;
}

}  // namespace baize::shell
