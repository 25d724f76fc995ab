/*
 * Ends the placeholder ad once, when the countdown runs out in Update (true to the owner) or on an
 * earlier Close (false), with done_ set before the owner is called so that no second result can
 * follow.
 */
#include "platform/ads/RewardedVideoPlaceholder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/ui/Text.h"
#include "platform/ads/DesktopAdMediation.h"

namespace baize::platform {

void RewardedVideoPlaceholder::ShowCount() {
    if (auto* text = countdown.Get()) {
        // Rounds up, so 2.1 shows as 3 and 0 appears only when no time is left.
        const int seconds = static_cast<int>(std::ceil(std::max(remaining, 0.0f)));
        text->SetText("Reward in " + std::to_string(seconds) + " s");
    }
}

void RewardedVideoPlaceholder::Update() {
    if (done_) {
        return;
    }
    remaining -= GetEngine().GetTime().UnscaledDeltaTime();
    ShowCount();
    if (remaining <= 0.0f) {
        done_ = true;
        if (auto owner = ad.lock()) {
            owner->OnPlaceholderClosed(true);
        }
    }
}

void RewardedVideoPlaceholder::Close() {
    if (done_) {
        return;
    }
    done_ = true;
    if (auto owner = ad.lock()) {
        owner->OnPlaceholderClosed(false);
    }
}

void RewardedVideoPlaceholder::Click() {
    if (auto owner = ad.lock(); owner && !done_) {
        owner->OnPlaceholderClicked();
    }
}

}  // namespace baize::platform
