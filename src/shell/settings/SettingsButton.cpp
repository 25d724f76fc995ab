/*
 * Turns a click on the settings button into analytics events and a signal that other components
 * act on. If the object has a tooltip controller, OnStart also listens for the first sight of the
 * lobby and shows the tooltip then. OnEnd drops that listener and kills the tweens owned by the
 * button.
 */
#include "shell/settings/SettingsButton.h"

#include "core/signals/AppFlowSignals.h"
#include "core/signals/WindowSignals.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "shell/analytics/AnalyticsEvents.h"
#include "shell/analytics/AnalyticsService.h"
#include "shell/tooltip/ButtonTooltipController.h"

namespace baize::shell {

void SettingsButton::Inject(inject::Injector& injector) {
    clickedSignal = injector.Get<core::SettingsButtonClickedSignal>();
    FirstTimeLobbySeenSignal = injector.Get<core::FirstTimeLobbySeenSignal>();
    AnalyticsService = injector.Get<shell::AnalyticsService>();
    AnalyticsEvents = injector.Get<shell::AnalyticsEvents>();
}

void SettingsButton::OnStart() {
    buttonTooltipController_ =
        engine::Ref<ButtonTooltipController>(GetComponent<ButtonTooltipController>());
    if (buttonTooltipController_) {
        *connections_ += FirstTimeLobbySeenSignal->AddListener([this] {
            // Looked up again when the signal fires, as the controller may be gone by then.
            if (auto* tooltip = buttonTooltipController_.Get()) {
                tooltip->ShowTooltipWithTimeout();
            }
        });
    }
}

void SettingsButton::OnEnd() {
    connections_->Clear();
    GetEngine().Tweens().KillByOwner(*this);
}

void SettingsButton::OnClick() {
    ButtonTooltipController* tooltip = buttonTooltipController_.Get();
    // Visibility has to be read before DestroyTooltip below. A visible tooltip gives two events,
    // its status and then the click; otherwise only the click is sent.
    if (tooltip != nullptr && tooltip->TooltipVisible()) {
        AnalyticsService->SendEvent(
            AnalyticsEvents->PrepareTooltipStatusEvent(TooltipID::Start_Tutorial_Settings_Button));
    }
    AnalyticsService->SendEvent(AnalyticsEvents->PrepareButtonClickedEvent(ButtonID::Settings));
    if (tooltip != nullptr) {
        tooltip->DestroyTooltip();
    }
    clickedSignal->Dispatch();
}

}  // namespace baize::shell
