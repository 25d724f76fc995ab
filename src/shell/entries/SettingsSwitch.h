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
    // The bound value (valid after injection).
    virtual common::NotifiableValue<bool>& Bound() = 0;
    // A window entry presses through its first button; a panel entry through OnClick.
    virtual bool InWindow() const = 0;
    // Whether a change of the bound value shows in the toggle.
    virtual bool FollowsChanges() const { return true; }
    // The value shown at start and after a press.
    virtual bool Read() { return Bound().Value(); }
    // A press: flip the toggle, then store what it shows.
    virtual void Press();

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
    common::NotifiableValue<bool>& Bound() override { return SettingsModel.get()->*Member(); }
    virtual common::NotifiableValue<bool> shell::SettingsModel::*Member() const = 0;
};

}  // namespace baize::shell
