/*
 * Connects a button found below the object to one state transition, which the subclass names. The
 * button is looked up on enable, and the connection lasts until the component ends.
 */
#include "lobby/cards/LobbyModeButtons.h"

#include "core/state/AppStateModel.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "inject/Injector.h"
#include "lobby/cards/StateMoves.h"

namespace baize::lobby {

void TransitionButtonController::Inject(inject::Injector& injector) {
    AppStateModel = injector.TryGet<core::AppStateModel>();
}

void TransitionButtonController::OnEnable() {
    if (button_->Get()) {
        return;  // attached when first enabled
    }
    if (auto* button = Object().GetComponentInChildren<engine::Button>(true)) {
        *button_ = engine::Ref<engine::Button>(*button);
        *click_ = button->AddOnClick([this] { OnClick(); });
    }
}

void TransitionButtonController::OnClick() {
    engine::Button* button = button_->Get();
    if (!button || !button->IsInteractable()) {
        return;
    }
    // Disabled before the transition is taken, so a click that arrives while it runs stops at the
    // check above.
    button->SetInteractable(false);
    if (AppStateModel) {
        TakeTransition(*AppStateModel, Transition());
    }
}

void TransitionButtonController::OnEnd() {
    click_->Disconnect();
}

}  // namespace baize::lobby
