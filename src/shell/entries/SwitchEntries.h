/*
 * Binds each switch class to one bool of the settings model at compile time. The template answers
 * the two questions the base switch leaves open, which field to use and how presses arrive, and
 * the base does the reading, writing and following of changes.
 */
#pragma once

#include "shell/entries/SettingsSwitch.h"
#include "shell/settings/SettingsModel.h"

namespace baize::shell {

// A switch of one user setting, in the panel or in the window.
template <common::NotifiableValue<bool> SettingsModel::*Field, bool Window>
class BoundSettingsSwitch : public SettingsModelSwitch {
protected:
    // True makes OnStart wire the first button below the entry; false leaves button_ empty, and
    // presses come through OnClick.
    bool InWindow() const override { return Window; }
    // Bound() applies this member pointer to the injected model, so injection must come before
    // OnStart.
    common::NotifiableValue<bool> SettingsModel::*Member() const override { return Field; }
};

// The switches, one per user setting and frame; there is no music switch.
class SoundSetting final
    : public engine::Cloneable<SoundSetting,
                               BoundSettingsSwitch<&SettingsModel::SoundEnabled, false>> {};
class AutoReconnectSetting final
    : public engine::Cloneable<AutoReconnectSetting,
                               BoundSettingsSwitch<&SettingsModel::AutoReconnectEnabled, false>> {};
// Bound to the same field as SoundSetting, so a change made in one shows in the other through the
// field's change event.
class SettingsSoundBehaviour final
    : public engine::Cloneable<SettingsSoundBehaviour,
                               BoundSettingsSwitch<&SettingsModel::SoundEnabled, true>> {};
class SettingsChatBehaviour final
    : public engine::Cloneable<SettingsChatBehaviour,
                               BoundSettingsSwitch<&SettingsModel::ChatEnabled, true>> {};
class SettingsReconnectBehaviour final
    : public engine::Cloneable<SettingsReconnectBehaviour,
                               BoundSettingsSwitch<&SettingsModel::AutoReconnectEnabled, true>> {};
class SettingsLeftHandBehaviour final
    : public engine::Cloneable<SettingsLeftHandBehaviour,
                               BoundSettingsSwitch<&SettingsModel::LeftHand, true>> {};
// The same field is written by ChooseAimShootController.
class SettingsWebAimingBehaviour final
    : public engine::Cloneable<SettingsWebAimingBehaviour,
                               BoundSettingsSwitch<&SettingsModel::WebAiming, true>> {};

}  // namespace baize::shell
