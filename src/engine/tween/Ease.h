#pragma once

namespace baize::engine {

// Easing curves of tweens.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InCirc,
    OutCirc,
    InOutCirc,
};

// The eased value of t in [0, 1]: 0 at 0 and 1 at 1; back curves overshoot in between.
float EvaluateEase(Ease ease, float t);

}  // namespace baize::engine
