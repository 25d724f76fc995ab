#pragma once

#include <memory>
#include <string>

#include "engine/scene/Lifetime.h"
#include "engine/scene/Ref.h"
#include "platform/ads/IAdMediation.h"
#include "platform/ads/IRewardedAd.h"

namespace baize::engine {
class Engine;
class SceneObject;
}  // namespace baize::engine
namespace baize::inject {
class Injector;
}

namespace baize::platform {

// The ad mediation SDK of the desktop build: there is no ad network, so an ad is a placeholder
// overlay the player can watch or close. Initialisation checks the application key (9
// lower-case hexadecimal characters) and answers on the next frame; an ad unit id must be 16
// lower-case letters and digits to load. Times are real time.
class DesktopAdMediation : public IAdMediation {
public:
    DesktopAdMediation() = default;
    explicit DesktopAdMediation(engine::Engine& engine) : engine_(&engine) {}

    void Inject(inject::Injector& injector);

    void SetHasUserConsent(bool consent) override { consent_ = consent; }
    bool HasUserConsent() const { return consent_; }
    void InitializeSdk(const std::string& applicationKey, const std::string& userId) override;
    std::shared_ptr<IRewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

    static bool IsValidApplicationKey(const std::string& key);
    static bool IsValidAdUnitId(const std::string& adUnitId);

private:
    engine::Engine* engine_ = nullptr;
    bool consent_ = false;
    engine::Lifetime lifetime_;
};

// A placeholder ad: loads in kLoadSeconds; shown, it covers the screen for kWatchSeconds with a
// countdown and a close button. Watched to the end it rewards and closes; closed early it only
// closes; a tap on the picture counts as a click.
class DesktopRewardedAd : public IRewardedAd,
                          public std::enable_shared_from_this<DesktopRewardedAd> {
public:
    static constexpr float kLoadSeconds = 0.5f;
    static constexpr float kWatchSeconds = 5.0f;
    static constexpr int kSortingOrder = 30000;
    static constexpr const char* kOverlayName = "RewardedVideoPlaceholder";
    static constexpr int kErrorInvalidAdUnit = -5603;
    static constexpr int kErrorNotReady = -24;

    DesktopRewardedAd(engine::Engine& engine, std::string adUnitId);
    ~DesktopRewardedAd() override;

    const std::string& AdUnitId() const override { return adUnitId_; }
    void LoadAd() override;
    bool IsAdReady() const override { return loaded_ && !showing_ && !destroyed_; }
    void ShowAd(const std::string& placement) override;
    void DestroyAd() override;

    bool IsShowing() const { return showing_; }

private:
    friend class RewardedVideoPlaceholder;
    void OnPlaceholderClosed(bool watchedToTheEnd);
    void OnPlaceholderClicked();
    void RemoveOverlay();

    engine::Engine& engine_;
    std::string adUnitId_;
    bool loading_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    bool destroyed_ = false;
    engine::Ref<engine::SceneObject> overlay_;
    engine::Lifetime lifetime_;
};

}  // namespace baize::platform
