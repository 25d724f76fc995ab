#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "common/values/NotifiableValue.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class Button;
class Toggle;
}  // namespace baize::engine

namespace baize::shell {

class SettingsModel;

// A settings switch: the first toggle below the entry shows a bool, a press flips the toggle
// and writes its new state into the bool, and a change of the bool from anywhere shows at
// once. Panel entries are pressed through OnClick; window entries wire the first button below
// them.
class SettingsSwitch : public common::InjectedBehaviour {
public:
    SettingsSwitch() = default;
    SettingsSwitch(const SettingsSwitch& other) : common::InjectedBehaviour(other) {}

    void OnClick() { Press(); }

    engine::Toggle* GetToggle() const { return toggle_.Get(); }

protected:
    // A window entry presses through its first button; a panel entry through OnClick.
    virtual bool InWindow() const = 0;
    // The bound value's change event, when the switch follows changes from elsewhere.
    virtual engine::Event<>* Changes() = 0;
    // The value shown at start.
    virtual bool Read() = 0;
    // A press: flip the toggle, then store what it shows.
    virtual void Press();
    virtual void Write(bool value) = 0;

    void OnStart() override;
    void OnEnd() override;
    void Show(bool value);

    engine::Ref<engine::Toggle> toggle_;
    engine::Ref<engine::Button> button_;

private:
    engine::NotCloned<engine::Connection> press_;
    engine::NotCloned<engine::Connection> changed_;
};

// A switch of the user settings.
class SettingsModelSwitch : public SettingsSwitch {
public:
    SettingsModelSwitch() = default;
    SettingsModelSwitch(const SettingsModelSwitch& other) : SettingsSwitch(other) {}

    void Inject(inject::Injector& injector) override;

    std::shared_ptr<shell::SettingsModel> SettingsModel;

protected:
    common::NotifiableValue<bool>& Bound() { return SettingsModel.get()->*Member(); }
    virtual common::NotifiableValue<bool> shell::SettingsModel::*Member() const = 0;
    engine::Event<>* Changes() override { return &Bound().ValueChanged; }
    bool Read() override { return Bound().Value(); }
    void Write(bool value) override { Bound().SetValue(value); }
};

class ILocalNotificationService;

// The notification switch of the window. The service has no change event: the toggle reads it
// at start and after each press only. A press sets the opposite of what the toggle shows.
class SettingsPushesBehaviour : public engine::Cloneable<SettingsPushesBehaviour, SettingsSwitch> {
public:
    void Inject(inject::Injector& injector) override;

    std::shared_ptr<ILocalNotificationService> LocalNotificationService;

protected:
    bool InWindow() const override { return true; }
    engine::Event<>* Changes() override { return nullptr; }
    bool Read() override;
    void Press() override;
    void Write(bool value) override;
};

}  // namespace baize::shell
