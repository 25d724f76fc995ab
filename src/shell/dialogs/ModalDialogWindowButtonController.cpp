/*
 * Connects ButtonAction to the button on the same object and passes its interactable state
 * through. The action must be set before Initialize, which adds no listener when it is missing.
 */
#include "shell/dialogs/ModalDialogWindowButtonController.h"

namespace baize::shell {

// Looks the button up on first use and again while the stored reference is empty, so the
// interactable state works before Initialize too.
engine::Button* ModalDialogWindowButtonController::GetButton() {
    if (!*button_) {
        *button_ = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    }
    return button_->Get();
}

void ModalDialogWindowButtonController::Initialize() {
    engine::Button* button = GetButton();
    if (button == nullptr || !ButtonAction) {
        return;
    }
    *click_ = button->AddOnClick(ButtonAction);
}

bool ModalDialogWindowButtonController::Interactable() {
    engine::Button* button = GetButton();
    return button != nullptr && button->Interactable();
}

void ModalDialogWindowButtonController::SetInteractable(bool value) {
    if (engine::Button* button = GetButton()) {
        button->SetInteractable(value);
    }
}

void ModalDialogWindowButtonController::OnEnd() {
    click_->Disconnect();
}

}  // namespace baize::shell
