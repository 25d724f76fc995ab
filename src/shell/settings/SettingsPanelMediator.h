#pragma once

#include <memory>

#include "engine/event/Connection.h"
#include "inject/MediationBinder.h"
#include "shell/settings/SettingsPanel.h"

namespace baize::core {
class CloseSettingsSignal;
class SettingsButtonClickedSignal;
}  // namespace baize::core

namespace baize::shell {

// Drives the panel: the settings button toggles it, every close of the settings hides it.
class SettingsPanelMediator : public inject::MediatorOf<SettingsPanel> {
public:
    void Inject(inject::Injector& injector);

    std::shared_ptr<core::SettingsButtonClickedSignal> SettingsButtonClickedSignal;
    std::shared_ptr<core::CloseSettingsSignal> CloseSettingsSignal;

    void OnRegister() override;
    void OnRemove() override;

private:
    engine::ConnectionSet connections_;
};

}  // namespace baize::shell
