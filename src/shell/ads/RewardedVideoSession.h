#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/event/Connection.h"
#include "engine/scene/Lifetime.h"
#include "shell/ads/RewardedVideoTask.h"

namespace baize::engine {
class TweenManager;
}
namespace baize::platform {
class IRewardedAd;
}

namespace baize::shell {

// One showing of the loaded rewarded ad: follows its events and completes with what the player
// did when the ad closes. A display failure that no close follows within 1 s of real time, and
// any showing still open after 120 s, completes as failed.
class RewardedVideoSession {
public:
    static constexpr float kCloseAfterDisplayFailure = 1.0f;
    static constexpr float kLongestShowing = 120.0f;

    // Without tweens the two time limits do not apply.
    RewardedVideoSession(std::string placementName, std::shared_ptr<platform::IRewardedAd> ad,
                         engine::TweenManager* tweens);
    RewardedVideoSession(const RewardedVideoSession&) = delete;
    RewardedVideoSession& operator=(const RewardedVideoSession&) = delete;
    ~RewardedVideoSession() { Dispose(); }

    // Asks the ad to show; the returned task completes with the result.
    std::shared_ptr<RewardedVideoTask> ShowRewardedVideo();
    void Dispose();

    // The ad was displayed and closed without a display failure: it counts as shown.
    bool ClosedAfterDisplay() const { return displayed_ && closed_ && !failed_; }

private:
    void Complete();

    std::string placementName_;
    std::shared_ptr<platform::IRewardedAd> rewardedAd_;
    engine::TweenManager* tweens_;
    std::shared_ptr<RewardedVideoTask> completion_ = std::make_shared<RewardedVideoTask>();
    bool clicked_ = false;
    bool rewarded_ = false;
    bool failed_ = false;
    bool displayed_ = false;
    bool closed_ = false;
    std::int64_t showTimestamp_ = 0;
    engine::ConnectionSet connections_;
    engine::Lifetime lifetime_;
};

}  // namespace baize::shell
