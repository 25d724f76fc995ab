#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::core {
class IPlayerService;
class ShowWindowSignal;
}  // namespace baize::core
namespace baize::engine {
class TemplateRegistry;
class TweenManager;
}  // namespace baize::engine
namespace baize::inject {
class Injector;
}

namespace baize::shell {

// The aiming-style choice: 0.3 s later (real time, whatever happens meanwhile) the server is told
// the choice was offered and the window opens full-screen.
class ShowChooseAimShootWindowCommand : public inject::Command {
public:
    static constexpr float kDelay = 0.3f;
    static constexpr const char* kTemplate = "Prefabs/Web/ChooseAimShoot";

    std::shared_ptr<inject::Injector> Injector;
    std::shared_ptr<core::ShowWindowSignal> ShowWindowSignal;
    std::shared_ptr<core::IPlayerService> PlayerService;
    std::shared_ptr<engine::TweenManager> Tweens;
    std::shared_ptr<engine::TemplateRegistry> Templates;

    void Inject(inject::Injector& injector);
    void Execute() override;
};

}  // namespace baize::shell
