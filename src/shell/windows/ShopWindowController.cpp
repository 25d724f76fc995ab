/*
 * Shows the shop through the base class, makes sure the signal has been injected, then dispatches
 * it. If no injector was found, the shop still opens but is not announced.
 */
#include "shell/windows/ShopWindowController.h"

#include "core/signals/ShopSignals.h"
#include "inject/Injector.h"
#include "shell/windows/LateInjection.h"

namespace baize::shell {

void ShopWindowController::Inject(inject::Injector& injector) {
    ShopActivatedSignal = injector.Get<core::ShopActivatedSignal>();
}

void ShopWindowController::Activate() {
    WindowController::Activate();
    LateInjection::Ensure(*this, ShopActivatedSignal != nullptr);
    if (ShopActivatedSignal) {
        ShopActivatedSignal->Dispatch();
    }
}

}  // namespace baize::shell
