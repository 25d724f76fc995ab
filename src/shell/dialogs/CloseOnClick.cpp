/*
 * Turns a click on the object's button into a dispatch of the signal that closes the top window;
 * on an object without a button nothing is hooked up.
 */
#include "shell/dialogs/CloseOnClick.h"

#include "core/signals/WindowSignals.h"
#include "engine/ui/Selectable.h"
#include "inject/Injector.h"
#include "shell/windows/LateInjection.h"

namespace baize::shell {

void CloseOnClick::Inject(inject::Injector& injector) {
    CloseWindowSignal = injector.Get<core::CloseTopWindowSignal>();
}

void CloseOnClick::Initialize() {
    auto* button = GetComponent<engine::Button>();
    if (button == nullptr) {
        return;
    }
    *click_ = button->AddOnClick([this] {
        // A button clicked before it started has not been injected yet.
        LateInjection::Ensure(*this, CloseWindowSignal != nullptr);
        if (CloseWindowSignal) {
            CloseWindowSignal->Dispatch();
        }
    });
}

void CloseOnClick::OnEnd() {
    // The listener captures this, so it has to be removed before the component is gone.
    click_->Disconnect();
}

}  // namespace baize::shell
