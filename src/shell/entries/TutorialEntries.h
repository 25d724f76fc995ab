#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"

namespace baize::engine {
class IDevice;
}

namespace baize::shell {

// The panel's rules entry: the web portal's game-rules help page in the system browser.
class StartRulesTutorialSettings
    : public engine::Cloneable<StartRulesTutorialSettings, common::InjectedBehaviour> {
public:
    void Inject(inject::Injector& injector) override;

    std::shared_ptr<engine::IDevice> Device;

    void OnClick();
};

}  // namespace baize::shell
