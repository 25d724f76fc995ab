/*
 * A press effect whose strength is a field and whose rest scale is measured from the object at
 * start; the pointer handlers tween between the two.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Vector.h"
#include "engine/ui/EventInterfaces.h"
#include "shell/windows/WindowAnimationModel.h"

namespace baize::shell {

// Grows its object by scaleValue (-0.2 .. 0.2) while it is pressed, back when released.
class OnTouchScalerController : public engine::Cloneable<OnTouchScalerController>,
                                public engine::IPointerDownHandler,
                                public engine::IPointerUpHandler {
public:
    // Bounds scaleValue in both directions; the clamp is applied at each press, so the field
    // itself may hold more.
    static constexpr float kMaxScaleValue = 0.2f;
    static constexpr float kDuration = WindowAnimationModel::AnimationSpeed::VeryFast;

    float scaleValue = 0.1f;
    // Replaced in Start by the object's own scale.
    engine::Vector3 baseScale = engine::Vector3::One();

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

protected:
    // Measured once: a scale given to the object later is overwritten by the next press or
    // release.
    void Start() override { baseScale = Object().LocalScale(); }
    void OnDestroy() override;
};

}  // namespace baize::shell
