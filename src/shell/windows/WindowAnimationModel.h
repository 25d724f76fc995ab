#pragma once

#include "common/values/NotifiableValue.h"

namespace baize::shell {

// Whether a window animation is running. One flag, not a counter: the first animation to end
// clears it.
class WindowAnimationModel {
public:
    // Shared durations, in seconds.
    class AnimationSpeed {
    public:
        static constexpr float Fast = 0.4f;  // window slides, screen transitions
        static constexpr float Slow = 0.7f;
        static constexpr float VeryFast = 0.15f;  // dialog fades
    };

    common::NotifiableValue<bool> IsAnimationPlay{false};
};

}  // namespace baize::shell
