#pragma once

#include <memory>
#include <string>

#include "core/services/IAdsInit.h"
#include "engine/event/Connection.h"
#include "engine/scene/Lifetime.h"
#include "shell/ads/RewardedVideoTask.h"

namespace baize::engine {
class Engine;
}
namespace baize::inject {
class Injector;
}
namespace baize::platform {
class IAdMediation;
class IRewardedAd;
}  // namespace baize::platform

namespace baize::shell {

// Rewarded videos through the ad mediation SDK: initialised once at start, one ad kept loaded
// (reloaded after every close), shown through a one-use session.
class AdsService : public core::IAdsInit {
public:
    AdsService() = default;
    AdsService(const AdsService&) = delete;
    AdsService& operator=(const AdsService&) = delete;
    ~AdsService() override { Dispose(); }

    void Inject(inject::Injector& injector);

    // Real seconds since the start when the last shown ad closed; 0 for none.
    float LastShowTime = 0.0f;
    float BreakBetweenAdsMinutes = 10.0f;

    std::shared_ptr<platform::IAdMediation> Mediation;
    std::shared_ptr<engine::Engine> Engine;

    void Init(bool consent, const std::string& rewardedVideoAdUnitId) override;
    // False during the break after a shown ad; otherwise whether an ad can be shown now.
    bool IsAdReady();
    // Completes with what the player did, or with none when nothing could be shown. The
    // break is not applied here.
    std::shared_ptr<RewardedVideoTask> ShowRewardedVideo(const std::string& placementName);
    void Dispose();

    bool IsInitialized() const { return _isInitialized; }
    const std::string& AdUnitId() const { return _adUnitId; }

private:
    void OnSdkInitialized();
    void OnSdkInitializationFailed(const std::string& message);
    float Now() const;

    std::shared_ptr<platform::IRewardedAd> _rewardedAd;
    bool _isInitialized = false;
    std::string _adUnitId;
    engine::ConnectionSet sdkEvents_;
    engine::ConnectionSet adEvents_;
    engine::Lifetime lifetime_;
};

}  // namespace baize::shell
