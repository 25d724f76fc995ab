/*
 * Records the calls made to the mediation and its ads, and plays a show's scripted steps as events
 * inside ShowAd, so handlers have run by the time it returns.
 */
#include "platform/ads/ScriptedAdMediation.h"

namespace baize::platform {

void ScriptedRewardedAd::ShowAd(const std::string& placement) {
    shownPlacements.push_back(placement);
    // Loops over a copy, so a handler that calls ScriptShow changes the next show without
    // invalidating this loop.
    const auto steps = showScript_;
    for (Step step : steps) {
        Run(step);
    }
}

void ScriptedRewardedAd::Run(Step step) {
    switch (step) {
    case Step::Displayed:
        OnAdDisplayedEvent.Invoke();
        break;
    case Step::DisplayFailed:
        OnAdDisplayFailedEvent.Invoke(-1, "display failed");
        break;
    case Step::Rewarded:
        OnAdRewardedEvent.Invoke();
        break;
    case Step::Clicked:
        OnAdClickedEvent.Invoke();
        break;
    case Step::Closed:
        OnAdClosedEvent.Invoke();
        break;
    }
}

void ScriptedAdMediation::InitializeSdk(const std::string& applicationKey,
                                        const std::string& userId) {
    // Stores how many consent calls came first: 0 means initialisation began before any.
    consentsBeforeInit.push_back(consents.size());
    applicationKeys.push_back(applicationKey);
    userIds.push_back(userId);
}

std::shared_ptr<IRewardedAd> ScriptedAdMediation::CreateRewardedAd(const std::string& adUnitId) {
    auto ad = std::make_shared<ScriptedRewardedAd>(adUnitId);
    ads.push_back(ad);
    return ad;
}

}  // namespace baize::platform
