/*
 * Gathers the events of one ad showing into flags and turns them into a single result. The
 * constructor subscribes before ShowRewardedVideo can ask the ad to show, so early events are not
 * missed. A close, the delay after a display failure and the overall limit can each call Complete;
 * the task keeps only the first outcome.
 */
#include "shell/ads/RewardedVideoSession.h"

#include "engine/tween/TweenManager.h"
#include "platform/ads/IRewardedAd.h"

namespace baize::shell {

RewardedVideoSession::RewardedVideoSession(std::string placementName,
                                           std::shared_ptr<platform::IRewardedAd> ad,
                                           engine::TweenManager* tweens)
    : placementName_(std::move(placementName)), rewardedAd_(std::move(ad)), tweens_(tweens) {
    connections_ += rewardedAd_->OnAdDisplayedEvent.Subscribe([this] { displayed_ = true; });
    connections_ += rewardedAd_->OnAdRewardedEvent.Subscribe([this] { rewarded_ = true; });
    connections_ += rewardedAd_->OnAdDisplayFailedEvent.Subscribe([this](int, const std::string&) {
        // Set at once, so a close that arrives before the delay is over also completes as failed.
        failed_ = true;
        if (tweens_) {
            tweens_
                ->DelayedCall(
                    kCloseAfterDisplayFailure, [this] { Complete(); }, true)
                .SetOwner(lifetime_.Watch());
        }
    });
    connections_ += rewardedAd_->OnAdClosedEvent.Subscribe([this] {
        // Must be set before Complete, which runs the waiter's callback immediately; that callback
        // reads ClosedAfterDisplay.
        closed_ = true;
        Complete();
    });
    connections_ += rewardedAd_->OnAdClickedEvent.Subscribe([this] { clicked_ = true; });
}

std::shared_ptr<RewardedVideoTask> RewardedVideoSession::ShowRewardedVideo() {
    showTimestamp_ = RewardedVideoResult::UnixNow();
    // Started before ShowAd, so a showing that sends no events still ends.
    if (tweens_) {
        tweens_
            ->DelayedCall(
                kLongestShowing,
                [this] {
                    failed_ = true;
                    Complete();
                },
                true)
            .SetOwner(lifetime_.Watch());
    }
    rewardedAd_->ShowAd(placementName_);
    return completion_;
}

void RewardedVideoSession::Complete() {
    // The waiter may dispose of this session from inside the completion.
    auto completion = completion_;
    completion->Complete(RewardedVideoResult(clicked_, rewarded_, failed_, showTimestamp_));
}

// Cuts both ways back into this object, the ad's events and the delayed calls, since their
// callbacks hold a bare this.
void RewardedVideoSession::Dispose() {
    connections_.Clear();
    lifetime_.End();
}

}  // namespace baize::shell
