/*
 * Keeps a toggle and a stored bool in step. OnStart finds the toggle, shows the stored value and
 * subscribes to its changes; Press goes the other way, from the toggle to the store. Subclasses
 * supply the store through Read, Write and Changes.
 */
#include "shell/entries/SettingsSwitch.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "inject/Injector.h"
#include "shell/localnotifications/ILocalNotificationService.h"
#include "shell/settings/SettingsModel.h"

namespace baize::shell {

void SettingsSwitch::OnStart() {
    toggle_ = engine::Ref<engine::Toggle>(Object().GetComponentInChildren<engine::Toggle>(true));
    if (InWindow()) {
        button_ =
            engine::Ref<engine::Button>(Object().GetComponentInChildren<engine::Button>(true));
        if (auto* button = button_.Get()) {
            *press_ = button->AddOnClick([this] { Press(); });
        }
    }
    Show(Read());
    // A null event means the value cannot be followed, so only the start and the switch's own
    // presses update the toggle.
    if (engine::Event<>* changes = Changes()) {
        *changed_ = changes->Subscribe([this] { Show(Read()); });
    }
}

// Both callbacks capture this, so they must be disconnected before the switch goes away.
void SettingsSwitch::OnEnd() {
    press_->Disconnect();
    changed_->Disconnect();
}

void SettingsSwitch::Show(bool value) {
    if (auto* toggle = toggle_.Get()) {
        toggle->SetIsOn(value);
    }
}

void SettingsSwitch::Press() {
    engine::Toggle* toggle = toggle_.Get();
    if (!toggle) {
        return;
    }
    toggle->SetIsOn(!toggle->IsOn());
    Write(toggle->IsOn());
}

void SettingsModelSwitch::Inject(inject::Injector& injector) {
    SettingsModel = injector.Get<shell::SettingsModel>();
}

void SettingsPushesBehaviour::Inject(inject::Injector& injector) {
    LocalNotificationService = injector.Get<ILocalNotificationService>();
}

// Without a service the switch reads as off.
bool SettingsPushesBehaviour::Read() {
    return LocalNotificationService && LocalNotificationService->PushesEnabled();
}

void SettingsPushesBehaviour::Write(bool value) {
    if (LocalNotificationService) {
        LocalNotificationService->SetPushesEnabled(value);
    }
}

void SettingsPushesBehaviour::Press() {
    engine::Toggle* toggle = toggle_.Get();
    if (!toggle) {
        return;
    }
    // Stores first and then shows what the service reports. If the toggle is off and the service
    // still reports false after Write(true), the toggle stays off.
    Write(!toggle->IsOn());
    Show(Read());
}

}  // namespace baize::shell
