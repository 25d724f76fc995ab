#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class CloseSettingsSignal;
}

namespace baize::shell {

// Closes every open settings panel; runs before the screens that cover it open and before a
// back press is handled.
class CloseSettingsCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);

    std::shared_ptr<core::CloseSettingsSignal> CloseSettingsSignal;

    void Execute() override;
};

}  // namespace baize::shell
