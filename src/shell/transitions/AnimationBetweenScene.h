#pragma once

#include <functional>
#include <vector>

#include "common/spawn/Initializers.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/world/Camera.h"
#include "shell/transitions/AnimaionStartDirection.h"
#include "shell/transitions/IAnimationBetweenScene.h"
#include "shell/transitions/NonUiAnimatableContent.h"

namespace baize::shell {

// The slide of a big screen: its world parts move by the width their camera shows, its interface
// rectangles by their own width. Each move starts one tween tick after the call; a time of 0 or
// less places the parts at once. The completion follows after the time, on real time. Moves are
// tagged with the parts, the pending steps with this component, which drops them unrun when it
// is destroyed.
class AnimationBetweenScene
    : public engine::Cloneable<AnimationBetweenScene, common::InjectedBehaviour>,
      public IAnimationBetweenScene {
public:
    std::vector<NonUiAnimatableContent> nonUIElements;
    std::vector<engine::Ref<common::GetContent>> UiRectangles;
    std::vector<engine::Ref<engine::Camera>> Cameras;
    AnimaionStartDirection StartAnimationFrom = AnimaionStartDirection::LEFT;

    // From one screen width on the start side back to where the parts were; the cameras are
    // switched on as the slide starts.
    void AnimationIn(float AnimationTime, std::function<void()> OnComplete) override;
    // World parts to x = their camera's width, rectangles to the start side's width; the cameras
    // are switched off at the end, before OnComplete.
    void AnimationOut(float AnimationTime, std::function<void()> OnComplete) override;
    void DisableCameras();

    // +1 from the right, -1 from the left; fixed when the object is created.
    float AnimationDirection() const { return animationDirection; }
    // The width in world units that an orthographic camera shows.
    static float WorldWidth(const engine::Camera& camera);

protected:
    void OnCreate() override;
    void OnEnd() override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    // Runs action one tween tick later, unless this component is gone by then.
    void NextTick(std::function<void()> action);
    // Calls onComplete after time seconds of real time, unless this component is gone by then.
    void After(float time, std::function<void()> onComplete);

    float animationDirection = -1.0f;

private:
    void MoveWorldX(engine::SceneObject& part, float x, float time);
    void MoveAnchoredX(engine::SceneObject& part, float x, float time);
    void EnableCameras();
};

}  // namespace baize::shell
