#pragma once

namespace baize::core {

// Shared durations of the rosette decoration, in seconds.
class AnimationModel {
public:
    class AnimationSpeed {
    public:
        static constexpr float Scale = 0.35f;
        static constexpr float RotateSlow = 5.0f;
    };
};

}  // namespace baize::core
