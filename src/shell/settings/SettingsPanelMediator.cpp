/*
 * Connects the two settings signals to the panel view, from OnRegister until OnRemove.
 */
#include "shell/settings/SettingsPanelMediator.h"

#include "core/signals/WindowSignals.h"
#include "inject/Injector.h"

namespace baize::shell {

void SettingsPanelMediator::Inject(inject::Injector& injector) {
    SettingsButtonClickedSignal = injector.Get<core::SettingsButtonClickedSignal>();
    CloseSettingsSignal = injector.Get<core::CloseSettingsSignal>();
}

void SettingsPanelMediator::OnRegister() {
    connections_ += SettingsButtonClickedSignal->AddListener([this] { View->Toggle(); });
    // HideIfShown rather than Toggle, so a close signal that arrives while the panel is hidden
    // does not open it.
    connections_ += CloseSettingsSignal->AddListener([this] { View->HideIfShown(); });
}

void SettingsPanelMediator::OnRemove() {
    connections_.Clear();
}

}  // namespace baize::shell
