#pragma once

#include <cstdint>
#include <string>

namespace baize::shell {

// What the player did with one shown rewarded video.
class RewardedVideoResult {
public:
    RewardedVideoResult(bool adClicked, bool adRewarded, bool adFailed, std::int64_t showTimestamp)
        : AdClicked(adClicked),
          AdRewarded(adRewarded),
          AdFailed(adFailed),
          ShowTimestamp(showTimestamp) {}

    const bool AdClicked;
    const bool AdRewarded;
    const bool AdFailed;
    // Unix seconds when the ad was asked to show.
    const std::int64_t ShowTimestamp;

    // "failed", else "showed" when rewarded, else "partial_showed".
    std::string GetStatus() const;
    // Unix seconds since the show request.
    std::int64_t GetDuration() const;

    static std::int64_t UnixNow();
};

}  // namespace baize::shell
