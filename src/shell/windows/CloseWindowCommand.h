#pragma once

#include <memory>

#include "inject/Command.h"
#include "shell/windows/WindowContentVO.h"

namespace baize::core {
class AllWindowClosedSignal;
class CameraActivatorChangeValueSignal;
}  // namespace baize::core
namespace baize::engine {
class TweenManager;
}
namespace baize::inject {
class Injector;
}

namespace baize::shell {

class WindowAnimationModel;
class WindowManagerModel;

// Closes an entry already taken off the stack: cancels what it left pending, plays its closing
// animations and then destroys or hides it, switches the table camera on when no full-screen
// window is left, and announces the empty stack.
class CloseWindowCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void SetPayload(const std::shared_ptr<WindowContentVO>& entry) { removedWindowVO = entry; }
    void Execute() override;

    // Destroys the entry's object when destroyable, else sets it inactive.
    static void Finish(const WindowContentVO& entry);

    std::shared_ptr<engine::TweenManager> Tweens;
    std::shared_ptr<WindowManagerModel> WindowManager;
    std::shared_ptr<WindowAnimationModel> WindowAnimation;
    std::shared_ptr<core::CameraActivatorChangeValueSignal> CameraActivatorChangeValue;
    std::shared_ptr<core::AllWindowClosedSignal> AllWindowClosed;
    std::shared_ptr<WindowContentVO> removedWindowVO;

private:
    void Close(const std::shared_ptr<WindowContentVO>& entry);
};

}  // namespace baize::shell
