/*
 * Polls the back key on each update and passes a press on as a signal, leaving the decision to the
 * listeners.
 */
#include "shell/back/AndroidBackButtonController.h"

#include "core/signals/WindowSignals.h"
#include "engine/ui/Input.h"
#include "inject/Injector.h"

namespace baize::shell {

void AndroidBackButtonController::Inject(inject::Injector& injector) {
    AndroidBackButtonClickedSignal = injector.Get<core::AndroidBackButtonClickedSignal>();
}

void AndroidBackButtonController::Update() {
    // The signal is null until Inject has run; a press before that is dropped.
    if (engine::Input::BackPressed() && AndroidBackButtonClickedSignal) {
        AndroidBackButtonClickedSignal->Dispatch();
    }
}

}  // namespace baize::shell
