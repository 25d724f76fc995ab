#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::core {
class AppStateModel;
}
namespace baize::inject {
class Injector;
}

namespace baize::shell {

// The end of every logout: back to the login screen. A state that has no way to the login
// screen of its own (the friend challenge) goes to the lobby first.
class ShowLoginScreenCommand : public inject::Command {
public:
    std::shared_ptr<core::AppStateModel> AppStateModel;

    void Inject(inject::Injector& injector);
    void Execute() override;
};

}  // namespace baize::shell
