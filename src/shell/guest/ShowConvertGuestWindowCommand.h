/*
 * Declares a command whose collaborators are shared pointers that start out empty, so Inject has
 * to come before an Execute that uses them.
 */
#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::inject {
// These forward declarations are enough because the class only holds or takes the types by
// shared_ptr or reference; code that calls their members needs the full headers.
class Injector;
}
namespace baize::engine {
class TemplateRegistry;
}
namespace baize::core {
class ConvertGuestWindowModel;
class ShowWindowSignal;
}  // namespace baize::core

namespace baize::shell {

// Opens the guest-conversion window: full screen, destroyed on close.
class ShowConvertGuestWindowCommand : public inject::Command {
public:
    static constexpr const char* kTemplate = "Prefabs/Windows/ConvertGuestWindow";

    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<inject::Injector> Injector;
    std::shared_ptr<core::ShowWindowSignal> ShowWindowSignal;
    std::shared_ptr<core::ConvertGuestWindowModel> ConvertGuestWindowModel;
    std::shared_ptr<engine::TemplateRegistry> Templates;
};

}  // namespace baize::shell
