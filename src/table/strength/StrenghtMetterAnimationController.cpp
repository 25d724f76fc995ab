#include "table/strength/StrenghtMetterAnimationController.h"

#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "inject/Injector.h"
#include "table/models/StrengthMetterModel.h"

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

void StrenghtMetterAnimationController::Inject(inject::Injector& injector) {
    StrengthMetterModel = injector.Get<table::StrengthMetterModel>();
}

void StrenghtMetterAnimationController::OnCreate() {
    Width = Object().HasRectLayout() ? Object().Layout().sizeDelta.x : 0.0f;
}

void StrenghtMetterAnimationController::AnimationIn(float time) {
    SlideAnchoredX(*this, 0.5f * Width, time, true);
}

void StrenghtMetterAnimationController::AnimationOut(float time) {
    SlideAnchoredX(*this, -0.5f * Width, time, false);
}

void StrenghtMetterAnimationController::StartAfterPool() {
    pooled_->Clear();
    AnimationOut(0.0f);
    if (StrengthMetterModel) {
        *pooled_ += StrengthMetterModel->IsVisible.ValueChanged.Subscribe([this] {
            if (StrengthMetterModel->IsVisible.Value()) {
                AnimationIn(kInSeconds);
            } else {
                AnimationOut(kOutSeconds);
            }
        });
        // Shown already (the online table's first turn starts before its interface is taken):
        // in at once, or the meter stays out for that whole turn.
        if (StrengthMetterModel->IsVisible.Value()) {
            AnimationIn(kInSeconds);
        }
    }
}

}  // namespace baize::table
