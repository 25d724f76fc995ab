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

// Builds the settings window afresh from its template, with its entries spawned and injected,
// and opens it full-screen (kind OTHER, destroyed on close).
class OpenSettingsWindowCommand : public inject::Command {
public:
    static constexpr const char* kTemplate = "Prefabs/Settings/SettingsWindow";

    void Inject(inject::Injector& injector);

    std::shared_ptr<inject::Injector> Injector;
    std::shared_ptr<core::ShowWindowSignal> ShowWindowSignal;
    std::shared_ptr<engine::TemplateRegistry> Templates;

    void Execute() override;
};

}  // namespace baize::shell
