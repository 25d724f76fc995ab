/*
 * Arbitrates presses through a shared model: ButtonPressed holds the object that owns the press,
 * and ButtonReleased marks the pause after it. Taking or freeing ButtonPressed makes the
 * subscribed controllers ask ShouldBeActive again, and the derived classes apply the answer in
 * SetButtonActiveOn. A release starts a delayed call that empties both values. Blocking input ends
 * that pause early and switches the button off directly.
 */
#include "shell/layout/OnlyOnePressedController.h"

#include "core/models/BlockInputModel.h"
#include "core/models/OnlyOnePressedButtonModel.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "shell/layout/IButtonActive.h"

namespace baize::shell {

void OnlyOnePressedController::Inject(inject::Injector& injector) {
    ButtonModel = injector.Get<core::OnlyOnePressedButtonModel>();
    BlockInputModel = injector.Get<core::BlockInputModel>();
}

// An empty reference casts to null, which ShouldBeActive takes as no condition of the button's
// own.
IButtonActive* OnlyOnePressedController::ButtonActive() const {
    return dynamic_cast<IButtonActive*>(buttonActive.Get());
}

void OnlyOnePressedController::OnStart() {
    // The reference can hold only an engine component, so the interface is cast across to the
    // component that implements it.
    buttonActive = engine::Ref<engine::Component>(
        dynamic_cast<engine::Component*>(GetComponent<IButtonActive>()));
    // buttonActive is already set here, so ShouldBeActive honours it even without the models.
    if (!ButtonModel || !BlockInputModel) {
        return;
    }
    Connections() += ButtonModel->ButtonPressed.ValueChanged.Subscribe([this] { Reevaluate(); });
    if (IButtonActive* active = ButtonActive()) {
        Connections() += active->IsActive().ValueChanged.Subscribe([this] { Reevaluate(); });
    }
    Connections() += BlockInputModel->Block.ValueChanged.Subscribe([this] { OnBlockChanged(); });
}

void OnlyOnePressedController::OnEnd() {
    Connections().Clear();
}

bool OnlyOnePressedController::ShouldBeActive() const {
    if (IButtonActive* active = ButtonActive(); active && !active->IsActive().Value()) {
        return false;
    }
    if (!ButtonModel) {
        return true;
    }
    // During the pause even the button that was pressed is unusable.
    if (ButtonModel->ButtonReleased.Value()) {
        return false;
    }
    // The owner of the press stays active until its release; the others wait for the model to be
    // free.
    engine::SceneObject* pressed = ButtonModel->ButtonPressed.Value().Get();
    return !pressed || pressed == &Object();
}

void OnlyOnePressedController::Reevaluate() {
    SetButtonActiveOn(ShouldBeActive());
}

void OnlyOnePressedController::SetButtonActiveOn(bool /*value*/) {}

void OnlyOnePressedController::OnPointerDown(engine::PointerEventData& /*data*/) {
    if (!ButtonModel || !BlockInputModel || BlockInputModel->Block) {
        return;
    }
    // The first press wins: a second pointer on another button does not change the owner.
    if (!ButtonModel->ButtonPressed.Value()) {
        ButtonModel->ButtonPressed.SetValue(engine::Ref<engine::SceneObject>(Object()));
    }
}

void OnlyOnePressedController::OnPointerUp(engine::PointerEventData& /*data*/) {
    if (!ButtonModel || !BlockInputModel || BlockInputModel->Block) {
        return;
    }
    auto& tweens = GetEngine().Tweens();
    // Only the owner's first release starts the pause; a pointer going up on another button does
    // not.
    if (ButtonModel->ButtonPressed.Value().Get() == &Object() &&
        !ButtonModel->ButtonReleased.Value()) {
        ButtonModel->ButtonReleased.SetValue(engine::Ref<engine::SceneObject>(Object()));
        // The model is the target, so one clearing at most is pending per model, whichever
        // controller began it, and OnBlockChanged can find it.
        tweens.KillByTarget(ButtonModel.get());
        // The delayed call holds the model weakly and does not use the controller, so the model is
        // freed even if this button is destroyed during the pause.
        std::weak_ptr<core::OnlyOnePressedButtonModel> model = ButtonModel;
        tweens
            .DelayedCall(kReleaseTime,
                         [model] {
                             if (auto m = model.lock()) {
                                 // ButtonReleased must be emptied first: the change of
                                 // ButtonPressed is what wakes the controllers, and they would
                                 // still find the pause in force.
                                 m->ButtonReleased.SetValue({});
                                 m->ButtonPressed.SetValue({});
                             }
                         })
            .SetTarget(ButtonModel.get());
    }
    // No controller subscribes to ButtonReleased, so this call is what turns the released button
    // inactive for the pause.
    tweens.DelayedCall(0.0f, [this] { Reevaluate(); }).SetOwner(Watch());
}

void OnlyOnePressedController::OnBlockChanged() {
    if (BlockInputModel->Block) {
        // Completing the pending clearing (rather than dropping it) leaves the model free, so
        // no button stays dead once input comes back.
        GetEngine().Tweens().KillByTarget(ButtonModel.get(), true);
        // Has to follow the kill, because completing the clearing changes ButtonPressed and can
        // make this button active again through Reevaluate.
        SetButtonActiveOn(false);
    } else {
        SetButtonActiveOn(true);
    }
}

void OnlyOnePressedButtonController::OnStart() {
    OnlyOnePressedController::OnStart();
    button = engine::Ref<engine::Button>(GetComponent<engine::Button>());
}

void OnlyOnePressedButtonController::SetButtonActiveOn(bool value) {
    if (engine::Button* b = button.Get()) {
        b->SetEnabled(value);
    }
}

void OnlyOnePressedToggleController::OnStart() {
    OnlyOnePressedController::OnStart();
    Toggle = engine::Ref<engine::Toggle>(GetComponent<engine::Toggle>());
}

void OnlyOnePressedToggleController::SetButtonActiveOn(bool value) {
    if (engine::Toggle* t = Toggle.Get()) {
        // The toggle's state is read at this call only; no change of it triggers a new evaluation
        // here.
        t->SetInteractable(value && !t->IsOn());
    }
}

}  // namespace baize::shell
