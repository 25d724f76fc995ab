#pragma once

#include "core/lobby/IStateAnimation.h"
#include "engine/scene/Component.h"

namespace baize::shell {

// Marks the part of a card that slides in when its list opens.
class AnimationElement : public engine::Cloneable<AnimationElement> {};

// Opens a scrolled list of cards (the canvas groups among its children, in order) one after the
// other from the last: each fades in and its AnimationElement slides in from the left; a card
// takes input once its fade is done or cut short. Closing fades every card out and then
// deactivates the list.
class ShowScrollElementsAnimator : public engine::Cloneable<ShowScrollElementsAnimator>,
                                   public core::IStateAnimation {
public:
    static constexpr float kFadeTime = 0.3f;
    static constexpr float kSlideOffset = 350.0f;
    static constexpr float kFirstDelay = 0.1f;

    float cardDelayMultipiler = 0.15f;

    void Open() override;
    void Close() override;

protected:
    void OnDestroy() override;
};

}  // namespace baize::shell
