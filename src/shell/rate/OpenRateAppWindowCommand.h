#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class ShowWindowSignal;
}
namespace baize::engine {
class TemplateRegistry;
}

namespace baize::shell {

// Opens the rate window afresh from its template, with its stars spawned and injected:
// full-screen, kind OTHER, destroyed on close.
class OpenRateAppWindowCommand : public inject::Command {
public:
    static constexpr const char* kTemplate = "Prefabs/RateYourApp/RateYourAppWindow";

    void Inject(inject::Injector& injector);

    std::shared_ptr<inject::Injector> Injector;
    std::shared_ptr<core::ShowWindowSignal> ShowWindowSignal;
    std::shared_ptr<engine::TemplateRegistry> Templates;

    void Execute() override;
};

}  // namespace baize::shell
