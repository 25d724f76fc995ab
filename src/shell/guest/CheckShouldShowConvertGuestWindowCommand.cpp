/*
 * Decides whether a guest is offered the account conversion on arriving at a choice screen.
 * Execute checks the feature and the state, asks the model which prompt is due, dispatches the
 * window signal at once or after a delay, and records the context in the model.
 */
#include "shell/guest/CheckShouldShowConvertGuestWindowCommand.h"

#include "core/models/ConvertGuestWindowModel.h"
#include "core/models/FeatureType.h"
#include "core/models/FeaturesAvailabilityModel.h"
#include "core/signals/ConnectionSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"

namespace baize::shell {

namespace {

// A state not listed here, including one added later, does not bring up the offer.
bool IsChoiceScreen(core::AppStates state) {
    switch (state) {
    case core::AppStates::GAME_SELECT:
    case core::AppStates::GAME_MODE_SELECT:
    case core::AppStates::TABLE_SELECT:
    case core::AppStates::CUP_TABLE_SELECT:
        return true;
    default:
        return false;
    }
}

}  // namespace

void CheckShouldShowConvertGuestWindowCommand::Inject(inject::Injector& injector) {
    ConvertGuestWindowModel = injector.Get<core::ConvertGuestWindowModel>();
    ShowConvertGuestWindowSignal = injector.Get<core::ShowConvertGuestWindowSignal>();
    AppStateModel = injector.Get<core::AppStateModel>();
    FeaturesAvailabilityModel = injector.Get<core::FeaturesAvailabilityModel>();
    Tweens = injector.Get<engine::TweenManager>();
}

void CheckShouldShowConvertGuestWindowCommand::Execute() {
    // The state from the payload wins; the state machine is asked only when none was given.
    const core::AppStates state = args ? args->CurrentState : AppStateModel->FSM().CurrentState();
    if (!FeaturesAvailabilityModel->IsFeatureAvailable(core::FeatureType::GUEST_CONVERT_PROPOSAL) ||
        !IsChoiceScreen(state)) {
        return;
    }
    // The purchase prompt has priority: when both are due, only this one is shown.
    if (ConvertGuestWindowModel->ShouldShowAfterBuyPrompt()) {
        conversionContext = core::GuestConversionWindowContext::AFTER_BUY;
        ShowConvertGuestWindowSignal->Dispatch();
    } else if (ConvertGuestWindowModel->ShouldShowAfterGamesPrompt()) {
        conversionContext = core::GuestConversionWindowContext::AFTER_GAMES;
        // Runs even when the state has changed again meanwhile.
        Tweens->DelayedCall(
            kAfterGamesDelay, [signal = ShowConvertGuestWindowSignal] { signal->Dispatch(); },
            /*ignoreTimeScale=*/true);
    } else {
        // Nothing is due, so the model must not be marked as shown.
        return;
    }
    // Recorded immediately for both prompts, so for the delayed one the mark is set before its
    // signal goes out.
    ConvertGuestWindowModel->SetShownInContext(true, conversionContext);
}

}  // namespace baize::shell
