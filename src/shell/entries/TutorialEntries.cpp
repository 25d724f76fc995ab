/*
 * Starts the tutorial by hand and opens the rules page. The tutorial entry acts on the application
 * state and announces the result by signals and an analytics event; the rules entry only needs a
 * device and an address that passes the link check.
 */
#include "shell/entries/TutorialEntries.h"

#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/device/IDevice.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "shell/analytics/AnalyticsEvents.h"
#include "shell/analytics/AnalyticsService.h"
#include "shell/components/GuardedTransition.h"
#include "shell/links/ExternalLinks.h"

namespace baize::shell {

void StartTutorialSettings::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
    CloseSettingsSignal = injector.Get<core::CloseSettingsSignal>();
    CloseAllWindowsSignal = injector.Get<core::CloseAllWindowsSignal>();
    AnalyticsEvents = injector.Get<shell::AnalyticsEvents>();
    AnalyticsService = injector.Get<shell::AnalyticsService>();
}

void StartTutorialSettings::OnClick() {
    // The transition comes first because it can be refused: on a refusal the windows stay open and
    // no start is reported.
    if (!TryChangeState(*AppStateModel, core::AppTransitions::START_TUTORIAL)) {
        return;
    }
    CloseAllWindowsSignal->Dispatch();
    CloseSettingsSignal->Dispatch();
    AnalyticsService->SendEvent(AnalyticsEvents->PrepareTutorialStatusEvent(
        TutorialStatus::Started, 0, TutorialStartType::Manual));
}

void StartRulesTutorialSettings::Inject(inject::Injector& injector) {
    Device = injector.TryGet<engine::IDevice>();
}

void StartRulesTutorialSettings::OnClick() {
    const std::string page = ExternalLinks::RulesHelpPage();
    // The device is optional, so it is tested together with the address before either is used.
    if (!Device || !ExternalLinks::IsOpenable(page)) {
        engine::Log::Error("Settings: the rules page cannot be opened");
        return;
    }
    // A false result is only logged; there is no fallback address here.
    if (!Device->OpenURL(page)) {
        engine::Log::Warning("Settings: the system did not open the rules page");
    }
}

}  // namespace baize::shell
