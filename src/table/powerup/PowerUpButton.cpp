/*
 * Keeps a power-up button pressable only while input is enabled and the player either holds a
 * power-up or is in training. Changes of input or inventory lead to Evaluate, which sets the
 * button from CanBePressed. A press locks the button at once, and a delayed call evaluates it
 * again after the lock time.
 */
#include "table/powerup/PowerUpButton.h"

#include "core/models/PlayerGamestateModel.h"
#include "core/models/PlayerInventoryModel.h"
#include "core/state/AppStateModel.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Selectable.h"
#include "inject/Injector.h"
#include "table/models/InputEnabledModel.h"

namespace baize::table {

void PowerUpButton::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    InputEnabledModel = injector.Get<table::InputEnabledModel>();
}

void PowerUpButton::OnStart() {
    // The press on its own button.
    if (auto* own = Object().GetComponent<engine::Button>()) {
        Connections() += own->AddOnClick([this] { onClick(); });
    }
}

bool PowerUpButton::CanBePressed() const {
    // Input is tested first, so training does not lift this condition.
    if (!InputEnabledModel || !InputEnabledModel->IsEnabled()) {
        return false;
    }
    // In training the inventory is not looked at, so a count of 0 still allows a press.
    if (AppStateModel && AppStateModel->FSM().CurrentState() == core::AppStates::TRAINING) {
        return true;
    }
    return PlayerGamestateModel &&
           PlayerGamestateModel->PlayerInventoryModel().PowerUps.Value() >= 1;
}

void PowerUpButton::Evaluate() {
    if (engine::Button* b = button.Get()) {
        b->SetInteractable(CanBePressed());
    }
}

void PowerUpButton::StartAfterPool() {
    button = engine::Ref<engine::Button>(Object().GetComponent<engine::Button>());
    following_->Clear();
    // Ends the last stay's lifetime before a new one is made, so a lock timer from that stay does
    // not reach into this one.
    if (*pooled_) {
        (*pooled_)->End();
    }
    *pooled_ = std::make_shared<engine::Lifetime>();
    if (InputEnabledModel) {
        *following_ += InputEnabledModel->InputEnabled.Subscribe(
            [this](table::InputEnabledModel&) { Evaluate(); });
        *following_ += InputEnabledModel->InputDisabled.Subscribe(
            [this](table::InputEnabledModel&) { Evaluate(); });
    }
    if (PlayerGamestateModel) {
        *following_ += PlayerGamestateModel->PlayerInventoryModel().PowerUps.ValueChanged.Subscribe(
            [this] { Evaluate(); });
    }
    // Sets the button for this stay without waiting for an event.
    Evaluate();
}

void PowerUpButton::OnReturnToPool() {
    following_->Clear();
    if (*pooled_) {
        (*pooled_)->End();
    }
}

void PowerUpButton::onClick() {
    if (engine::Button* b = button.Get()) {
        // Stops a second press during the lock; the later Evaluate unlocks the button only if
        // CanBePressed holds by then.
        b->SetInteractable(false);
    }
    auto call = GetEngine().Tweens().DelayedCall(
        kLockSeconds, [this] { Evaluate(); }, true);
    // Tied to this component (and to the pool stay when it has one).
    call.SetOwner(*pooled_ ? (*pooled_)->Watch() : Watch());
}

}  // namespace baize::table
