/*
 * Places a panel by setting or tweening its anchored x to plus or minus half of the width read
 * once in OnCreate.
 */
#include "table/strength/SlidingPanel.h"

#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"

namespace baize::table {

void SlideAnchoredX(engine::Component& owner, float x, float time, bool bounceIn) {
    engine::SceneObject& object = owner.Object();
    engine::TweenManager& tweens = owner.GetEngine().Tweens();
    tweens.KillByTarget(&object);
    if (time <= 0.0f) {
        object.AddRectLayout().anchoredPosition.x = x;
        return;
    }
    tweens.MoveAnchoredX(object, x, time)
        .SetEase(bounceIn ? engine::Ease::OutBounce : engine::Ease::InSine);
}

void SlidingPanel::OnCreate() {
    // With no rect layout the width is 0, and both slides then end at x 0.
    Width = Object().HasRectLayout() ? Object().Layout().sizeDelta.x : 0.0f;
}

void SlidingPanel::AnimationIn(float time) {
    SlideAnchoredX(*this, inSide_ * 0.5f * Width, time, true);
}

void SlidingPanel::AnimationOut(float time) {
    // With inSide_ 1 and Width 200 the shown x is 100 and this one -100.
    SlideAnchoredX(*this, -inSide_ * 0.5f * Width, time, false);
}

}  // namespace baize::table
