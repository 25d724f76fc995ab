#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/NotCloned.h"

namespace baize::core {
class OpenSettingsWindowSignal;
}

namespace baize::shell {

class SettingsModel;

// The panel's entry that opens the settings window. It hides while a settings window exists and
// comes back when it goes (following changes only, from its start).
class OpenSetting : public engine::Cloneable<OpenSetting, common::InjectedBehaviour> {
public:
    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::OpenSettingsWindowSignal> OpenSettingsWindowSignal;
    std::shared_ptr<shell::SettingsModel> SettingsModel;

    void OnClick();

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    engine::NotCloned<engine::Connection> displayed_;
};

}  // namespace baize::shell
