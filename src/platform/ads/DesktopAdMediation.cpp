/*
 * Plays the ad SDK on a desktop: it checks keys by their form, loads ads on a timer and shows them
 * as an overlay built from engine objects. An ad moves from loading to loaded to showing, and each
 * load pays for one show. The overlay's buttons report to a placeholder component, which as a
 * friend calls back into the ad, and the ad raises the events. Timers are tied to a lifetime so
 * that they do not outlive their owner.
 */
#include "platform/ads/DesktopAdMediation.h"

#include <algorithm>
#include <cctype>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "inject/Injector.h"
#include "platform/ads/RewardedVideoPlaceholder.h"

namespace baize::platform {
namespace {

bool AllOf(const std::string& text, std::size_t length, bool (*allowed)(char)) {
    return text.size() == length && std::all_of(text.begin(), text.end(), allowed);
}

// Stretches the child between two anchors, given as fractions of the parent. With a zero sizeDelta
// nothing is added to that area, so the layout scales with the parent.
engine::SceneObject& Child(engine::SceneObject& parent, const char* name, engine::Vector2 anchorMin,
                           engine::Vector2 anchorMax) {
    auto& child = parent.GetScene().CreateObject(name, &parent);
    auto& layout = child.AddRectLayout();
    layout.anchorMin = anchorMin;
    layout.anchorMax = anchorMax;
    layout.sizeDelta = {0.0f, 0.0f};
    return child;
}

engine::Text& Label(engine::SceneObject& parent, const char* name, engine::Vector2 anchorMin,
                    engine::Vector2 anchorMax, int size) {
    auto& text = Child(parent, name, anchorMin, anchorMax).AddComponent<engine::Text>();
    text.SetColor(engine::Color::White());
    text.SetFontSize(size);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    // Lets taps pass through to what lies beneath. The "X" label fills the close button and would
    // otherwise take its clicks.
    text.SetRaycastTarget(false);
    return text;
}

}  // namespace

void DesktopAdMediation::Inject(inject::Injector& injector) {
    engine_ = injector.Get<engine::Engine>().get();
}

bool DesktopAdMediation::IsValidApplicationKey(const std::string& key) {
    // Accepts "0123abcde" but not "0123ABCDE" or a tenth character. The cast is needed because
    // isdigit is undefined for negative char values.
    return AllOf(key, 9, [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
    });
}

bool DesktopAdMediation::IsValidAdUnitId(const std::string& adUnitId) {
    return AllOf(adUnitId, 16, [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'z');
    });
}

void DesktopAdMediation::InitializeSdk(const std::string& applicationKey,
                                       const std::string& /*userId*/) {
    const bool valid = IsValidApplicationKey(applicationKey);
    // The verdict is captured by value, so the key need not live until the answer.
    auto report = [this, valid] {
        if (valid) {
            OnSdkInitializedEvent.Invoke();
        } else {
            OnSdkInitializationFailedEvent.Invoke("invalid application key");
        }
    };
    // Without an engine there is no next frame, so the event fires inside this call; listeners
    // must already be subscribed.
    if (!engine_) {
        report();
        return;
    }
    // The callback uses this, so it is bound to the mediation's lifetime.
    engine_->Tweens().DelayedCall(0.0f, report, true).SetOwner(lifetime_.Watch());
}

// The unit id is not checked here: a malformed one still gets an ad object, and its load then
// fails with kErrorInvalidAdUnit.
std::shared_ptr<IRewardedAd> DesktopAdMediation::CreateRewardedAd(const std::string& adUnitId) {
    if (!engine_) {
        engine::Log::Error("DesktopAdMediation: no engine to show ads on");
        return nullptr;
    }
    return std::make_shared<DesktopRewardedAd>(*engine_, adUnitId);
}

// Create ads through a shared_ptr, as CreateRewardedAd does. Otherwise the weak reference taken in
// LoadAd is empty and the load never finishes.
DesktopRewardedAd::DesktopRewardedAd(engine::Engine& engine, std::string adUnitId)
    : engine_(engine), adUnitId_(std::move(adUnitId)) {}

DesktopRewardedAd::~DesktopRewardedAd() {
    RemoveOverlay();
}

void DesktopRewardedAd::LoadAd() {
    // Showing is not a reason to refuse, since ShowAd has cleared loaded_. The next ad can load
    // behind the current one, but IsAdReady stays false until that one closes.
    if (destroyed_ || loading_ || loaded_) {
        return;
    }
    loading_ = true;
    std::weak_ptr<DesktopRewardedAd> self = weak_from_this();
    engine_.Tweens()
        .DelayedCall(
            kLoadSeconds,
            [self] {
                // The timer holds only a weak reference and so does not keep the ad alive. The
                // lock taken here does, until the listeners have returned.
                auto ad = self.lock();
                if (!ad || ad->destroyed_) {
                    return;
                }
                // Cleared before either event, so a load-failed listener can call LoadAd again at
                // once and start another half-second wait.
                ad->loading_ = false;
                if (!DesktopAdMediation::IsValidAdUnitId(ad->adUnitId_)) {
                    ad->OnAdLoadFailedEvent.Invoke(kErrorInvalidAdUnit, "invalid ad unit id");
                    return;
                }
                ad->loaded_ = true;
                ad->OnAdLoadedEvent.Invoke(ad->adUnitId_);
            },
            true)
        .SetOwner(lifetime_.Watch());
}

void DesktopRewardedAd::ShowAd(const std::string& placement) {
    if (!IsAdReady()) {
        // A destroyed ad stays silent. One that is unloaded, still loading or already showing
        // reports kErrorNotReady and keeps its state.
        if (!destroyed_) {
            OnAdDisplayFailedEvent.Invoke(kErrorNotReady, "ad not ready");
        }
        return;
    }
    loaded_ = false;
    showing_ = true;

    auto& root = engine_.GetScene().CreateObject(kOverlayName);
    root.AddRectLayout();
    // Laid out for 1280 x 720 and scaled to the window.
    root.AddComponent<engine::CanvasScaler>().SetReferenceResolution({1280.0f, 720.0f});
    root.GetComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(0.5f);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(kSortingOrder);
    root.AddComponent<engine::GraphicRaycaster>();

    auto& video = Child(root, "Video", {0.0f, 0.0f}, {1.0f, 1.0f});
    // Fills the overlay, so a tap outside the close button counts as a click on the ad.
    auto& picture = video.AddComponent<engine::Image>();
    picture.SetColor(engine::Color{0.08f, 0.09f, 0.12f, 0.96f});
    auto& pictureButton = video.AddComponent<engine::Button>();
    pictureButton.SetTargetGraphic(&picture);

    Label(root, "Title", {0.1f, 0.55f}, {0.9f, 0.7f}, 40).SetText("Rewarded video");
    Label(root, "Placement", {0.1f, 0.45f}, {0.9f, 0.55f}, 24).SetText(placement);
    auto& countdown = Label(root, "Countdown", {0.1f, 0.3f}, {0.9f, 0.42f}, 28);

    auto& close = Child(root, "CloseButton", {0.92f, 0.88f}, {0.98f, 0.97f});
    auto& closeImage = close.AddComponent<engine::Image>();
    closeImage.SetColor(engine::Color{0.85f, 0.85f, 0.85f, 1.0f});
    auto& closeButton = close.AddComponent<engine::Button>();
    closeButton.SetTargetGraphic(&closeImage);
    auto& cross = Label(close, "X", {0.0f, 0.0f}, {1.0f, 1.0f}, 28);
    cross.SetColor(engine::Color::Black());
    cross.SetText("X");

    auto& placeholder = root.AddComponent<RewardedVideoPlaceholder>();
    // Weak, so an open overlay does not keep its ad alive.
    placeholder.ad = weak_from_this();
    placeholder.countdown = engine::Ref<engine::Text>(countdown);
    placeholder.remaining = kWatchSeconds;
    // The click handlers check this reference on each click and do nothing once the component is
    // gone.
    engine::Ref<RewardedVideoPlaceholder> watch(placeholder);
    placeholder.Connections() += closeButton.AddOnClick([watch] {
        if (auto* p = watch.Get()) {
            p->Close();
        }
    });
    placeholder.Connections() += pictureButton.AddOnClick([watch] {
        if (auto* p = watch.Get()) {
            p->Click();
        }
    });
    // Stored before the displayed event, so a listener that destroys the ad at that moment also
    // removes the overlay.
    overlay_ = engine::Ref<engine::SceneObject>(root);
    OnAdDisplayedEvent.Invoke();
}

void DesktopRewardedAd::OnPlaceholderClosed(bool watchedToTheEnd) {
    // Ignores a second close and one that comes after DestroyAd, so a show is not rewarded or
    // closed twice.
    if (!showing_) {
        return;
    }
    auto keep = shared_from_this();  // a listener may drop the last reference
    if (watchedToTheEnd) {
        OnAdRewardedEvent.Invoke();
    }
    // State and overlay are cleared before the closed event. Its listener can then show an ad
    // loaded meanwhile, and the new overlay is not the one removed here.
    showing_ = false;
    RemoveOverlay();
    OnAdClosedEvent.Invoke();
}

void DesktopRewardedAd::OnPlaceholderClicked() {
    if (showing_) {
        OnAdClickedEvent.Invoke();
    }
}

void DesktopRewardedAd::RemoveOverlay() {
    // The reference is null when nothing was shown or the overlay is already gone, so repeated
    // calls do nothing.
    if (auto* overlay = overlay_.Get()) {
        overlay->GetScene().Destroy(*overlay);
    }
    overlay_.Reset();
}

void DesktopRewardedAd::DestroyAd() {
    // Final, as nothing sets it back: later loads are ignored and the ad is never ready again. An
    // open overlay disappears without a reward or closed event.
    destroyed_ = true;
    loaded_ = false;
    loading_ = false;
    showing_ = false;
    // Ends the lifetime that a pending load timer is bound to.
    lifetime_.End();
    RemoveOverlay();
}

}  // namespace baize::platform
