/*
 * Passes the table's input state on to the visibility flags of the aiming controls. OnStart
 * subscribes to both the enabled and the disabled event, then applies the current state once,
 * because the events alone would not report a state set earlier. PerformEnabling does the writing
 * and skips a model that is missing.
 */
#include "table/strength/InputEnableController.h"

#include "inject/Injector.h"
#include "shell/settings/SettingsModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/PowerUpModel.h"
#include "table/models/PreciseAimingModel.h"
#include "table/models/SpinAimModel.h"
#include "table/models/StrengthMetterModel.h"

namespace baize::table {

void InputEnableController::Inject(inject::Injector& injector) {
    InputEnabledModel = injector.Get<table::InputEnabledModel>();
    StrengthMetterModel = injector.Get<table::StrengthMetterModel>();
    PreciseAimingModel = injector.Get<table::PreciseAimingModel>();
    PowerUpModel = injector.Get<table::PowerUpModel>();
    SpinAimModel = injector.Get<table::SpinAimModel>();
    SettingsModel = injector.Get<shell::SettingsModel>();
}

void InputEnableController::OnStart() {
    listening_.Clear();
    if (!InputEnabledModel) {
        return;
    }
    listening_ += InputEnabledModel->InputEnabled.Subscribe(
        [this](table::InputEnabledModel&) { PerformEnabling(true); });
    listening_ += InputEnabledModel->InputDisabled.Subscribe(
        [this](table::InputEnabledModel&) { PerformEnabling(false); });
    PerformEnabling(InputEnabledModel->IsEnabled());
}

void InputEnableController::PerformEnabling(bool enabled) {
    // The meter and the fine aim also hide when IsCanWebAiming holds, even with input on. Without
    // a settings model they follow the input alone.
    const bool meter = enabled && !(SettingsModel && SettingsModel->IsCanWebAiming());
    if (StrengthMetterModel) {
        StrengthMetterModel->IsVisible.SetValue(meter);
    }
    if (PreciseAimingModel) {
        PreciseAimingModel->IsVisible.SetValue(meter);
    }
    if (PowerUpModel) {
        PowerUpModel->IsVisible.SetValue(enabled);
    }
    if (SpinAimModel) {
        // Leaves `enabled` out on purpose of staying shown; opening the big window is still
        // refused by CreateBigSpinOnClick while input is off.
        SpinAimModel->IsVisible.SetValue(true);
    }
}

}  // namespace baize::table
