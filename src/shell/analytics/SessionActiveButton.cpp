/*
 * Notes in a shared model which button was clicked. OnStart hooks the click of the button on the
 * same object, if there is one.
 */
#include "shell/analytics/SessionActiveButton.h"

#include "engine/ui/Selectable.h"
#include "inject/Injector.h"
#include "shell/analytics/SessionActiveButtonModel.h"

namespace baize::shell {

void SessionActiveButton::Inject(inject::Injector& injector) {
    SessionActiveButtonModel = injector.Get<shell::SessionActiveButtonModel>();
}

void SessionActiveButton::OnStart() {
    if (auto* button = GetComponent<engine::Button>()) {
        Connections().Add(button->AddOnClick([this] { OnClick(); }));
    }
}

void SessionActiveButton::OnClick() {
    // The first click wins: while the model holds a button, further clicks leave it unchanged.
    if (!SessionActiveButtonModel || !SessionActiveButtonModel->ClickedButton().empty()) {
        return;
    }
    SessionActiveButtonModel->SetClickedButton(Written(ButtonID));
}

}  // namespace baize::shell
