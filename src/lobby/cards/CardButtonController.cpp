/*
 * Drives one card's button through a shared active flag: a click counts only while the flag is
 * set, then plays the sound, calls the stored action and publishes the card as the pressed one.
 * SetButtonInteractable or a state change lowers the flag. Signals and model come from Inject and
 * may be absent, in which case their step is left out.
 */
#include "lobby/cards/CardButtonController.h"

#include "core/models/OnlyOnePressedButtonModel.h"
#include "core/signals/WindowSignals.h"
#include "core/state/ChangeStateSignal.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "inject/Injector.h"
#include "shell/components/OnTouchScalerController.h"

namespace baize::lobby {

void CardButtonController::Inject(inject::Injector& injector) {
    PlayButtonClickSoundSignal = injector.TryGet<core::PlayButtonClickSoundSignal>();
    ButtonModel = injector.TryGet<core::OnlyOnePressedButtonModel>();
    ChangeStateSignal = injector.TryGet<core::ChangeStateSignal>();
}

engine::Button* CardButtonController::CardButton() const {
    return GetComponent<engine::Button>();
}

void CardButtonController::SetOnClickAction(std::function<void()> action) {
    *action_ = std::move(action);
    // The old connection goes first, or a second call would leave two and one click would run the
    // action twice. The action is kept even when the card has no button.
    click_->Disconnect();
    if (auto* button = CardButton()) {
        *click_ = button->AddOnClick([this] { OnClick(); });
    }
}

void CardButtonController::OnClick() {
    if (!IsActive().Value()) {
        return;  // a card reacts once; its list is being replaced
    }
    if (PlayButtonClickSoundSignal) {
        PlayButtonClickSoundSignal->Dispatch();
    }
    if (*action_) {
        // A copy: the action may replace itself.
        auto action = *action_;
        action();
    }
    // Published last, so whoever listens to ButtonPressed finds the action already run.
    if (ButtonModel) {
        ButtonModel->ButtonPressed.SetValue(engine::Ref<engine::SceneObject>(Object()));
    }
}

void CardButtonController::SetButtonInteractable(bool b) {
    const bool active = b && levelRequirementMeet;
    IsActive().SetValue(active);
    if (auto* scaler = GetComponent<shell::OnTouchScalerController>()) {
        scaler->SetEnabled(active);
    }
    // Without a one-press controller beside it the button itself follows.
    if (auto* button = CardButton()) {
        button->SetInteractable(active);
    }
}

void CardButtonController::OnStart() {
    if (ChangeStateSignal) {
        *stateChanged_ = ChangeStateSignal->AddListener(
            [this](const core::AppStateChangedArgs&) { IsActive().SetValue(false); });
    }
}

void CardButtonController::OnEnd() {
    stateChanged_->Disconnect();
    click_->Disconnect();
}

}  // namespace baize::lobby
