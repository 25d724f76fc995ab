#pragma once

#include <string>

#include "engine/event/Event.h"

namespace baize::platform {

// One rewarded-video ad unit of the ad mediation SDK. Its events come on the main thread.
class IRewardedAd {
public:
    virtual ~IRewardedAd() = default;

    virtual const std::string& AdUnitId() const = 0;
    // Fetches an ad; loaded or load-failed follows.
    virtual void LoadAd() = 0;
    virtual bool IsAdReady() const = 0;
    // Shows the loaded ad: displayed (or display-failed), then rewarded and clicked as the
    // player earns and taps, then closed.
    virtual void ShowAd(const std::string& placement) = 0;
    // No events after this.
    virtual void DestroyAd() = 0;

    engine::Event<std::string> OnAdLoadedEvent;           // ad unit id
    engine::Event<int, std::string> OnAdLoadFailedEvent;  // error code, message
    engine::Event<> OnAdDisplayedEvent;
    engine::Event<int, std::string> OnAdDisplayFailedEvent;  // error code, message
    engine::Event<> OnAdRewardedEvent;
    engine::Event<> OnAdClickedEvent;
    engine::Event<> OnAdClosedEvent;
};

}  // namespace baize::platform
