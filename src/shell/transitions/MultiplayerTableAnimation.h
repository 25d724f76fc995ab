#pragma once

#include <memory>

#include "shell/transitions/AnimationBetweenScene.h"

namespace baize::core {
class CloseAllWindowsSignal;
}

namespace baize::shell {

// The table's slide: every window closes as it leaves, and its completion comes a fixed 0.5 s
// after the slide began, whatever the slide's time.
class MultiplayerTableAnimation
    : public engine::Cloneable<MultiplayerTableAnimation, AnimationBetweenScene> {
public:
    static constexpr float kOutCompletion = 0.5f;

    std::shared_ptr<core::CloseAllWindowsSignal> CloseAllWindowsSignal;

    void Inject(inject::Injector& injector) override;
    void AnimationOut(float AnimationTime, std::function<void()> OnComplete) override;
};

}  // namespace baize::shell
