/*
 * Stores the player's aiming choice and closes the window. SetFlash stores false and stops there;
 * SetMobile stores true and may go on to start the tutorial, if it is unfinished and the state
 * machine allows the transition.
 */
#include "shell/entries/ChooseAimShootController.h"

#include "core/models/AppTutorialModel.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "shell/analytics/AnalyticsEvents.h"
#include "shell/analytics/AnalyticsService.h"
#include "shell/settings/SettingsModel.h"

namespace baize::shell {

void ChooseAimShootController::Inject(inject::Injector& injector) {
    SettingsModel = injector.Get<shell::SettingsModel>();
    CloseTopWindowSignal = injector.Get<core::CloseTopWindowSignal>();
    AppTutorialModel = injector.Get<core::AppTutorialModel>();
    AppStateModel = injector.Get<core::AppStateModel>();
    AnalyticsService = injector.Get<shell::AnalyticsService>();
    AnalyticsEvents = injector.Get<shell::AnalyticsEvents>();
}

void ChooseAimShootController::SetFlash() {
    SettingsModel->WebAiming.SetValue(false);
    CloseTopWindowSignal->Dispatch();
}

void ChooseAimShootController::SetMobile() {
    SettingsModel->WebAiming.SetValue(true);
    CloseTopWindowSignal->Dispatch();
    // By now the setting is stored and the window told to close, so this return and the next one
    // skip only the tutorial.
    if (AppTutorialModel->TutorialFinished()) {
        return;
    }
    auto& fsm = AppStateModel->FSM();
    // Checked before the event is sent, so that a refused transition is not reported as a started
    // tutorial.
    if (!fsm.CanChangeState(core::AppTransitions::START_TUTORIAL)) {
        engine::Log::Warning("No START_TUTORIAL from ", core::EnumName(fsm.CurrentState()),
                             ": the tutorial is not started");
        return;
    }
    AnalyticsService->SendEvent(AnalyticsEvents->PrepareTutorialStatusEvent(
        TutorialStatus::Started, 0, TutorialStartType::First_Session));
    fsm.ChangeState(core::AppTransitions::START_TUTORIAL);
}

}  // namespace baize::shell
