/*
 * Turns the flags and start time of one showing into a status text and a length in whole seconds;
 * a failure outranks a reward.
 */
#include "shell/ads/RewardedVideoResult.h"

#include <chrono>

namespace baize::shell {

std::string RewardedVideoResult::GetStatus() const {
    if (AdFailed) {
        return "failed";
    }
    return AdRewarded ? "showed" : "partial_showed";
}

std::int64_t RewardedVideoResult::GetDuration() const {
    // Measured at the moment of the call, so a later call gives a larger value.
    return UnixNow() - ShowTimestamp;
}

std::int64_t RewardedVideoResult::UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace baize::shell
