/*
 * Runs rewarded videos from the start of the SDK to the break between ads. Init subscribes to the
 * mediation and starts it; the success event creates the one ad and loads it, and each close loads
 * the next. ShowRewardedVideo gives the ready ad to a new session, passes the session's outcome on
 * to its own task and notes the time that IsAdReady measures the break from. Inject must come
 * before Init, which uses Mediation at once.
 */
#include "shell/ads/AdsService.h"

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "inject/Injector.h"
#include "platform/ads/IAdMediation.h"
#include "platform/ads/IRewardedAd.h"
#include "shell/ads/AdsBuildSettings.h"
#include "shell/ads/RewardedVideoSession.h"

namespace baize::shell {

void AdsService::Inject(inject::Injector& injector) {
    Mediation = injector.Get<platform::IAdMediation>();
    // The engine is optional: without it the sessions get no tweens and so no time limits.
    Engine = injector.TryGet<engine::Engine>();
}

float AdsService::Now() const {
    // With no engine a shown ad is recorded at 0, which IsAdReady reads as no ad shown, so no
    // break follows.
    return Engine ? static_cast<float>(Engine->GetTime().UnscaledTimeSeconds()) : 0.0f;
}

void AdsService::Init(bool consent, const std::string& rewardedVideoAdUnitId) {
    _adUnitId = rewardedVideoAdUnitId.empty() ? AdsBuildSettings::RewardedVideoAdUnitId()
                                              : rewardedVideoAdUnitId;
    Mediation->SetHasUserConsent(consent);
    // Dropping the old subscriptions keeps a second Init from handling each event twice. The new
    // ones are made before InitializeSdk, which may answer during the call.
    sdkEvents_.Clear();
    sdkEvents_ += Mediation->OnSdkInitializedEvent.Subscribe([this] { OnSdkInitialized(); });
    sdkEvents_ += Mediation->OnSdkInitializationFailedEvent.Subscribe(
        [this](const std::string& message) { OnSdkInitializationFailed(message); });
    Mediation->InitializeSdk(AdsBuildSettings::MediationApplicationKey(), "");
}

void AdsService::OnSdkInitialized() {
    engine::Log::Info("Ads SDK initialized");
    _isInitialized = true;
    if (_rewardedAd) {
        return;  // one ad unit for the run
    }
    _rewardedAd = Mediation->CreateRewardedAd(_adUnitId);
    if (!_rewardedAd) {
        engine::Log::Error("Rewarded ad not created. AdUnitId: ", _adUnitId);
        return;
    }
    adEvents_ += _rewardedAd->OnAdLoadedEvent.Subscribe([](const std::string& adUnitId) {
        engine::Log::Info("Rewarded ad loaded successfully. AdUnitId: ", adUnitId);
    });
    adEvents_ += _rewardedAd->OnAdLoadFailedEvent.Subscribe(
        [](int errorCode, const std::string& errorMessage) {
            engine::Log::Error("Rewarded ad load failed. ErrorCode: ", errorCode,
                               ", ErrorMessage: ", errorMessage);
        });
    adEvents_ += _rewardedAd->OnAdClosedEvent.Subscribe([this] {
        engine::Log::Info("Rewarded ad closed, reloading...");
        if (_rewardedAd) {
            _rewardedAd->LoadAd();
        }
    });
    _rewardedAd->LoadAd();
}

void AdsService::OnSdkInitializationFailed(const std::string& message) {
    engine::Log::Error("Ads SDK initialization failed: ", message);
    _isInitialized = false;
}

bool AdsService::IsAdReady() {
    // With the default 10 minutes, an ad closed at 100 s blocks until 700 s: at 699 s, 599 < 600
    // still holds.
    if (LastShowTime > 0.0f && Now() - LastShowTime < BreakBetweenAdsMinutes * 60.0f) {
        return false;
    }
    return _isInitialized && _rewardedAd && _rewardedAd->IsAdReady();
}

std::shared_ptr<RewardedVideoTask> AdsService::ShowRewardedVideo(const std::string& placementName) {
    // Each early exit completes the task before returning it, so a callback added by the caller
    // runs at once.
    auto task = std::make_shared<RewardedVideoTask>();
    if (!_isInitialized) {
        engine::Log::Warning("Cannot show rewarded video: SDK not initialized yet");
        task->Complete(std::nullopt);
        return task;
    }
    if (!_rewardedAd) {
        engine::Log::Warning("Cannot show rewarded video: Ad unit not created");
        task->Complete(std::nullopt);
        return task;
    }
    if (!_rewardedAd->IsAdReady()) {
        engine::Log::Warning("Cannot show rewarded video: Ad not ready. Attempting to load...");
        // This load serves a later request; the present one ends with none and does not wait for
        // it.
        _rewardedAd->LoadAd();
        task->Complete(std::nullopt);
        return task;
    }
    auto session = std::make_shared<RewardedVideoSession>(placementName, _rewardedAd,
                                                          Engine ? &Engine->Tweens() : nullptr);
    std::shared_ptr<RewardedVideoTask> pending;
    try {
        pending = session->ShowRewardedVideo();
    } catch (...) {
        // The error reaches the waiter through the task, and the session stops listening to the
        // ad.
        session->Dispose();
        task->Fail(std::current_exception());
        return task;
    }
    // The callback is stored inside pending, so a strong capture would make the task own itself.
    // The session is captured strongly because this callback keeps it alive until the showing
    // ends.
    std::weak_ptr<RewardedVideoTask> weakPending = pending;
    pending->OnDone([this, alive = lifetime_.Watch(), session, weakPending, task] {
        const bool shown = session->ClosedAfterDisplay();
        session->Dispose();
        // A failed showing starts no break. The alive test keeps the callback from writing to a
        // service that is gone, while the waiter still gets its result.
        if (shown && alive.Alive()) {
            LastShowTime = Now();
        }
        auto done = weakPending.lock();
        task->Complete(done ? done->Result() : std::nullopt);
    });
    return task;
}

void AdsService::Dispose() {
    sdkEvents_.Clear();
    if (_rewardedAd) {
        // The listeners go before the ad, so a close event sent while it is destroyed cannot start
        // a reload.
        adEvents_.Clear();
        _rewardedAd->DestroyAd();
        _rewardedAd.reset();
    }
    _isInitialized = false;
}

}  // namespace baize::shell
