/*
 * Sends the open signal on a click and keeps the object's active state opposite to
 * SettingsDisplayed, from OnStart until OnEnd.
 */
#include "shell/settings/OpenSetting.h"

#include "core/signals/WindowSignals.h"
#include "inject/Injector.h"
#include "shell/settings/SettingsModel.h"

namespace baize::shell {

void OpenSetting::Inject(inject::Injector& injector) {
    OpenSettingsWindowSignal = injector.Get<core::OpenSettingsWindowSignal>();
    SettingsModel = injector.Get<shell::SettingsModel>();
}

void OpenSetting::OnStart() {
    *displayed_ = SettingsModel->SettingsDisplayed.ValueChanged.Subscribe(
        [this] { Object().SetActive(!SettingsModel->SettingsDisplayed.Value()); });
}

void OpenSetting::OnEnd() {
    displayed_->Disconnect();
}

// Does not hide the entry itself; that follows when SettingsDisplayed changes.
void OpenSetting::OnClick() {
    OpenSettingsWindowSignal->Dispatch();
}

}  // namespace baize::shell
