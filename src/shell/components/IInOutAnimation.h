#pragma once

namespace baize::shell {

// A part of the interface that can slide or fade in and out.
class IInOutAnimation {
public:
    virtual ~IInOutAnimation() = default;
    virtual void AnimateIn(float duration) = 0;
    virtual void AnimateOut(float duration) = 0;
};

}  // namespace baize::shell
