#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::core {
class CloseWindowSignal;
}
namespace baize::inject {
class Injector;
}

namespace baize::shell {

class WindowManagerModel;

// Takes the top entry off the stack and has it closed; nothing on an empty stack.
class CloseTopWindowCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<WindowManagerModel> WindowManager;
    std::shared_ptr<core::CloseWindowSignal> CloseWindow;
};

}  // namespace baize::shell
