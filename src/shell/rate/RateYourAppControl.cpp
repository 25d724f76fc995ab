/*
 * Links the stars of the rate window to what follows from a choice. OnStart collects and sorts the
 * stars and subscribes to each; a touch relights the whole row, and a choice drops the
 * subscriptions and schedules the closing with its follow-up. OnEnd drops the subscriptions as
 * well, for a window that ends without a choice.
 */
#include "shell/rate/RateYourAppControl.h"

#include <algorithm>

#include "core/signals/WindowSignals.h"
#include "engine/device/IDevice.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "shell/links/ExternalLinks.h"
#include "shell/rate/RateAppStar.h"

namespace baize::shell {

void RateYourAppControl::Inject(inject::Injector& injector) {
    CloseTopWindowSignal = injector.Get<core::CloseTopWindowSignal>();
    SendFeedbackEmailSignal = injector.Get<core::SendFeedbackEmailSignal>();
    // A missing device is tolerated until the store page is to be opened, and is logged there.
    Device = injector.TryGet<engine::IDevice>();
    Tweens = injector.Get<engine::TweenManager>();
}

void RateYourAppControl::OnStart() {
    stars.clear();
    // The stars are looked up once, so they must be spawned and have their ratings by now.
    for (RateAppStar* star : Object().GetComponentsInChildren<RateAppStar>(true)) {
        stars.emplace_back(*star);
    }
    std::stable_sort(stars.begin(), stars.end(), [](const auto& a, const auto& b) {
        return a.Get()->rateValue < b.Get()->rateValue;
    });
    for (const auto& star : stars) {
        *subscriptions_ += star.Get()->MouseOver->Subscribe(
            [this](RateAppStar& touched) { OnMouseOver(touched); });
        *subscriptions_ += star.Get()->MouseClicked->Subscribe(
            [this](RateAppStar& chosen) { OnMouseClicked(chosen); });
    }
}

void RateYourAppControl::OnEnd() {
    subscriptions_->Clear();
}

void RateYourAppControl::OnMouseOver(RateAppStar& touched) {
    for (const auto& ref : stars) {
        if (RateAppStar* star = ref.Get()) {
            // Touching the star rated 3 fades 1 to 3 in and 4 and 5 out, so sliding back also
            // unlights stars.
            star->FadeTo(star->rateValue > touched.rateValue ? 0.0f : 1.0f);
        }
    }
}

void RateYourAppControl::OnMouseClicked(RateAppStar& chosen) {
    // Only the first choice counts.
    subscriptions_->Clear();
    chosen_ = true;
    // Copied now, and the signals and device are captured by value below, because closing may
    // destroy the window and its stars while the callback still has work to do.
    const int rating = chosen.rateValue;
    Tweens->DelayedCall(
        kCloseDelay,
        [rating, close = CloseTopWindowSignal, mail = SendFeedbackEmailSignal, device = Device] {
            close->Dispatch();
            if (rating < kStoreRating) {
                mail->Dispatch(lobby::FeedbackType::SUGGESTIONS);
                return;
            }
            const std::string page = ExternalLinks::StorePage();
            // The close has already been dispatched, so a failure from here on is reported only in
            // the log.
            if (!device || !ExternalLinks::IsOpenable(page)) {
                engine::Log::Error("Rate window: the store page cannot be opened");
            } else if (!device->OpenURL(page)) {
                engine::Log::Warning("Rate window: the system did not open the store page");
            }
        },
        true);
}

}  // namespace baize::shell
