#pragma once

#include <memory>

#include "inject/Command.h"
#include "shell/windows/WindowContentVO.h"

namespace baize::core {
class CameraActivatorChangeValueSignal;
}
namespace baize::engine {
class TweenManager;
}
namespace baize::inject {
class Injector;
}

namespace baize::shell {

class WindowAnimationModel;
class WindowManagerModel;

// Opens a window: pushes it, plays its opening animations, and switches the table camera off
// 0.5 s after a full-screen window (on at once for a window that leaves the scene visible).
class ShowWindowCommand : public inject::Command {
public:
    static constexpr float kHideDelay = 0.5f;

    void Inject(inject::Injector& injector);
    void SetPayload(const std::shared_ptr<WindowContentVO>& entry) { windowContent = entry; }
    void Execute() override;

    std::shared_ptr<WindowManagerModel> WindowManager;
    std::shared_ptr<WindowAnimationModel> WindowAnimation;
    std::shared_ptr<core::CameraActivatorChangeValueSignal> CameraActivatorChangeValue;
    std::shared_ptr<engine::TweenManager> Tweens;
    std::shared_ptr<WindowContentVO> windowContent;
};

}  // namespace baize::shell
