/*
 * Scales the object up or down to follow DragModel's DisplayIndicator. StartAfterPool subscribes
 * and applies the current value at once, and OnReturnToPool drops the subscription.
 */
#include "table/hand/DragBallViewController.h"

#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "table/models/DragModel.h"

namespace baize::table {

void DragBallViewController::Inject(inject::Injector& injector) {
    DragModel = injector.Get<table::DragModel>();
}

void DragBallViewController::StartAfterPool() {
    following_->Clear();
    if (!DragModel) {
        return;
    }
    *following_ += DragModel->DisplayIndicator.ValueChanged.Subscribe(
        [this] { Apply(DragModel->DisplayIndicator.Value()); });
    Apply(DragModel->DisplayIndicator.Value());
}

void DragBallViewController::OnReturnToPool() {
    following_->Clear();
}

void DragBallViewController::Apply(bool shown) {
    engine::SceneObject& object = Object();
    auto& tweens = GetEngine().Tweens();
    // Clears tweens on this object first, so an unfinished shrink does not compete with a new
    // grow, or the other way round.
    tweens.KillByTarget(&object);
    if (shown) {
        object.SetActive(true);
        tweens.ScaleTo(object, 1.0f, kScaleSeconds);
    } else {
        engine::SceneObject* self = &object;
        // Switched off only when the shrink completes, since an inactive object would not show it.
        tweens.ScaleTo(object, 0.0f, kScaleSeconds).OnComplete([self] { self->SetActive(false); });
    }
}

}  // namespace baize::table
