/*
 * Slides its object between a resting place and a hidden place as SpinAimModel's IsVisible
 * changes. StartAfterPool schedules Begin, which measures both places, subscribes to the flag and
 * applies its current value once; from then on Apply chooses the slide. Returning to the pool ends
 * the following.
 */
#include "table/spin/SpinAimAnimationController.h"

#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "inject/Injector.h"
#include "table/models/SpinAimModel.h"

namespace baize::table {

void SpinAimAnimationController::Inject(inject::Injector& injector) {
    SpinAimModel = injector.Get<table::SpinAimModel>();
}

void SpinAimAnimationController::StartAfterPool() {
    pooled_->Clear();
    // The layout settles in the first frame; the resting place is read after it.
    *wait_ = GetEngine().Tweens().DelayedCall(
        0.0f, [this] { Begin(); }, true);
    wait_->SetOwner(Watch());
}

void SpinAimAnimationController::OnReturnToPool() {
    // Begin may still be waiting; without this it would subscribe after the object has gone back
    // to the pool.
    wait_->Kill();
    pooled_->Clear();
}

void SpinAimAnimationController::Begin() {
    engine::SceneObject& object = Object();
    startPosition = object.AddRectLayout().anchoredPosition;
    endPosition = startPosition + kHiddenOffset;
    // Starting from the hidden place gives the first slide its full path: a resting x of -50
    // starts at 150.
    object.Layout().anchoredPosition = endPosition;
    if (SpinAimModel) {
        *pooled_ += SpinAimModel->IsVisible.ValueChanged.Subscribe([this] { Apply(); });
        Apply();
    }
}

void SpinAimAnimationController::Apply() {
    // The model needs no check here, since Begin subscribes and calls this only when it is set.
    if (SpinAimModel->IsVisible.Value()) {
        AnimationIn(kInSeconds);
    } else {
        AnimationOut(kOutSeconds);
    }
}

void SpinAimAnimationController::AnimationIn(float time) {
    engine::SceneObject& object = Object();
    engine::TweenManager& tweens = GetEngine().Tweens();
    // Stops a slide out still under way, whose OnComplete would otherwise switch the object off
    // after it has been shown.
    tweens.KillByTarget(&object);
    object.SetActive(true);
    tweens.MoveAnchored(object, startPosition, time).SetEase(engine::Ease::OutBounce);
}

void SpinAimAnimationController::AnimationOut(float time) {
    engine::SceneObject& object = Object();
    engine::TweenManager& tweens = GetEngine().Tweens();
    tweens.KillByTarget(&object);
    engine::SceneObject* target = &object;
    tweens.MoveAnchored(object, endPosition, time)
        .SetEase(engine::Ease::InSine)
        .OnComplete([target] { target->SetActive(false); });
}

}  // namespace baize::table
