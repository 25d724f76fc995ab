#pragma once

#include <memory>
#include <string>

#include "engine/event/Event.h"

namespace baize::platform {

class IRewardedAd;

// The rewarded-video ad mediation SDK: consent, one initialisation reported through events,
// and rewarded ad units. Main thread only.
class IAdMediation {
public:
    virtual ~IAdMediation() = default;

    // Given before initialising.
    virtual void SetHasUserConsent(bool consent) = 0;
    // Reports success or failure (with a message) through the events.
    virtual void InitializeSdk(const std::string& applicationKey, const std::string& userId) = 0;
    virtual std::shared_ptr<IRewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;

    engine::Event<> OnSdkInitializedEvent;
    engine::Event<std::string> OnSdkInitializationFailedEvent;
};

}  // namespace baize::platform
