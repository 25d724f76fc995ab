#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/IAdMediation.h"
#include "platform/ads/IRewardedAd.h"

namespace baize::platform {

// An ad unit whose events the test raises and whose calls it records.
class ScriptedRewardedAd : public IRewardedAd {
public:
    explicit ScriptedRewardedAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

    const std::string& AdUnitId() const override { return adUnitId_; }
    void LoadAd() override { ++loadCalls; }
    bool IsAdReady() const override { return ready; }
    // Records the placement; a script set with ScriptShow then runs at once.
    void ShowAd(const std::string& placement) override;
    void DestroyAd() override { destroyed = true; }

    // What a show does by itself, in order.
    enum class Step { Displayed, DisplayFailed, Rewarded, Clicked, Closed };
    void ScriptShow(std::vector<Step> steps) { showScript_ = std::move(steps); }
    void Run(Step step);

    bool ready = false;
    int loadCalls = 0;
    bool destroyed = false;
    std::vector<std::string> shownPlacements;

private:
    std::string adUnitId_;
    std::vector<Step> showScript_;
};

// The mediation SDK as the test drives it: records consent, initialisations and created ads;
// initialisation completes only when the test reports it.
class ScriptedAdMediation : public IAdMediation {
public:
    void SetHasUserConsent(bool consent) override { consents.push_back(consent); }
    void InitializeSdk(const std::string& applicationKey, const std::string& userId) override;
    std::shared_ptr<IRewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

    void ReportInitialized() { OnSdkInitializedEvent.Invoke(); }
    void ReportInitializationFailed(const std::string& message) {
        OnSdkInitializationFailedEvent.Invoke(message);
    }
    // The last ad created, null before.
    ScriptedRewardedAd* Ad() const { return ads.empty() ? nullptr : ads.back().get(); }

    std::vector<bool> consents;
    // Consent count when each initialisation started.
    std::vector<std::size_t> consentsBeforeInit;
    std::vector<std::string> applicationKeys;
    std::vector<std::string> userIds;
    std::vector<std::shared_ptr<ScriptedRewardedAd>> ads;
};

}  // namespace baize::platform
