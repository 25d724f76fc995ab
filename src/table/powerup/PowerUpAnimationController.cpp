/*
 * Slides a panel between its laid-out position and one 200 units lower in x as the model's
 * visibility changes. Pool start defers Begin through a zero-second delayed call; Begin then
 * records both positions, parks the panel at the hidden one, subscribes and applies the current
 * state. The delayed call is owned by a lifetime that ends with the pool stay.
 */
#include "table/powerup/PowerUpAnimationController.h"

#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "table/models/PowerUpModel.h"
#include "table/powerup/PowerUpContainer.h"

namespace baize::table {

void PowerUpAnimationController::Inject(inject::Injector& injector) {
    PowerUpModel = injector.Get<table::PowerUpModel>();
}

void PowerUpAnimationController::StartAfterPool() {
    PowerUpContainer = engine::Ref<table::PowerUpContainer>(
        Object().GetComponentInChildren<table::PowerUpContainer>(true));
    following_->Clear();
    if (*pooled_) {
        (*pooled_)->End();
    }
    *pooled_ = std::make_shared<engine::Lifetime>();
    // The layout has settled by the next frame.
    GetEngine()
        .Tweens()
        .DelayedCall(
            0.0f, [this] { Begin(); }, true)
        .SetOwner((*pooled_)->Watch());
}

void PowerUpAnimationController::Begin() {
    engine::SceneObject& object = Object();
    engine::RectLayout& rect = object.HasRectLayout() ? object.Layout() : object.AddRectLayout();
    startPosition = rect.anchoredPosition;
    // A laid-out x of 150 gives a hidden x of -50.
    endPosition = startPosition - engine::Vector2{kHiddenOffset, 0.0f};
    rect.anchoredPosition = endPosition;
    if (!PowerUpModel) {
        return;
    }
    *following_ += PowerUpModel->IsVisible.ValueChanged.Subscribe(
        [this] { Apply(PowerUpModel->IsVisible.Value()); });
    Apply(PowerUpModel->IsVisible.Value());
}

void PowerUpAnimationController::Apply(bool visible) {
    engine::SceneObject& object = Object();
    auto& tweens = GetEngine().Tweens();
    // Killing the running slide also keeps an earlier slide-out from deactivating the panel after
    // it is shown again.
    tweens.KillByTarget(&object);
    if (visible) {
        // A finished slide-out left the object inactive, so it is activated before it moves.
        object.SetActive(true);
        tweens.MoveAnchored(object, startPosition, kInSeconds).SetEase(engine::Ease::OutBounce);
        return;
    }
    engine::SceneObject* self = &object;
    tweens.MoveAnchored(object, endPosition, kOutSeconds)
        .SetEase(engine::Ease::InSine)
        .OnComplete([self] { self->SetActive(false); });
    if (table::PowerUpContainer* container = PowerUpContainer.Get()) {
        container->Hide();
    }
}

void PowerUpAnimationController::OnReturnToPool() {
    following_->Clear();
    if (*pooled_) {
        (*pooled_)->End();
    }
}

}  // namespace baize::table
