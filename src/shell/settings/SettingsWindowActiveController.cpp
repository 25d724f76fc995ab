/*
 * Keeps the shared model's SettingsDisplayed flag in step with the window's life; Inject has to
 * supply the model before OnStart uses it.
 */
#include "shell/settings/SettingsWindowActiveController.h"

#include "inject/Injector.h"
#include "shell/settings/SettingsModel.h"

namespace baize::shell {

void SettingsWindowActiveController::Inject(inject::Injector& injector) {
    SettingsModel = injector.Get<shell::SettingsModel>();
}

void SettingsWindowActiveController::OnStart() {
    SettingsModel->SettingsDisplayed.SetValue(true);
}

void SettingsWindowActiveController::OnEnd() {
    // Without an injected model there is no flag to clear.
    if (SettingsModel) {
        SettingsModel->SettingsDisplayed.SetValue(false);
    }
}

}  // namespace baize::shell
