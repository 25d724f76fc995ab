#pragma once

#include <functional>

namespace baize::shell {

// How a screen slides in and out; onComplete may be empty.
class IAnimationBetweenScene {
public:
    virtual ~IAnimationBetweenScene() = default;
    virtual void AnimationIn(float AnimationTime, std::function<void()> OnComplete) = 0;
    virtual void AnimationOut(float AnimationTime, std::function<void()> OnComplete) = 0;
};

}  // namespace baize::shell
