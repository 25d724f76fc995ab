#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"

namespace baize::shell {

class SettingsModel;

// Marks the settings window as displayed from its start until it is destroyed.
class SettingsWindowActiveController
    : public engine::Cloneable<SettingsWindowActiveController, common::InjectedBehaviour> {
public:
    void Inject(inject::Injector& injector) override;

    std::shared_ptr<shell::SettingsModel> SettingsModel;

protected:
    void OnStart() override;
    void OnEnd() override;
};

}  // namespace baize::shell
