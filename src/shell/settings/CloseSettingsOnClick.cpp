/*
 * Connects the button on its own object to the signal that closes the settings; without a button
 * nothing is connected.
 */
#include "shell/settings/CloseSettingsOnClick.h"

#include "core/signals/WindowSignals.h"
#include "engine/ui/Selectable.h"
#include "inject/Injector.h"

namespace baize::shell {

void CloseSettingsOnClick::Inject(inject::Injector& injector) {
    CloseSettingsSignal = injector.Get<core::CloseSettingsSignal>();
}

void CloseSettingsOnClick::OnCreate() {
    if (auto* button = GetComponent<engine::Button>()) {
        *click_ = button->AddOnClick([this] { OnClick(); });
    }
}

void CloseSettingsOnClick::OnClick() {
    // The button is connected in OnCreate, independently of Inject, so a click without a signal is
    // ignored.
    if (CloseSettingsSignal) {
        CloseSettingsSignal->Dispatch();
    }
}

}  // namespace baize::shell
