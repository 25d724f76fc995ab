/*
 * Turns a click on the Button of its own object into a CloseTopWindowSignal, so the request is for
 * the top window and names no particular one.
 */
#include "shell/windows/CloseWindowController.h"

#include "core/signals/WindowSignals.h"
#include "engine/ui/Selectable.h"
#include "inject/Injector.h"

namespace baize::shell {

void CloseWindowController::Inject(inject::Injector& injector) {
    CloseWindowSignal = injector.Get<core::CloseTopWindowSignal>();
}

void CloseWindowController::OnStart() {
    // Without a Button on the object nothing is connected.
    if (auto* button = GetComponent<engine::Button>()) {
        Connections().Add(button->AddOnClick([this] { OnClick(); }));
    }
}

void CloseWindowController::OnClick() {
    if (CloseWindowSignal) {
        CloseWindowSignal->Dispatch();
    }
}

}  // namespace baize::shell
