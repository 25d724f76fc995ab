#pragma once

namespace baize::shell {

// How long a tooltip shown with a time-out stays before it fades.
class TooltipAnimationSpeed {
public:
    static constexpr float ShowDurationNormal = 10.0f;
};

}  // namespace baize::shell
