/*
 * Sends five visibility flags to the top bar, one signal per part, when the window is activated.
 * Activate first makes sure the signals are injected, then runs the update methods, which read the
 * flags at that moment; a flag changed later is not sent until the next activation.
 */
#include "shell/windows/TopBarUpdateController.h"

#include "core/signals/WindowSignals.h"
#include "inject/Injector.h"
#include "shell/windows/LateInjection.h"

namespace baize::shell {

namespace {

template <class S>
void Send(const std::shared_ptr<S>& signal, bool value) {
    // Signals are still null when late injection found no injector; the update is then skipped.
    if (signal) {
        signal->Dispatch(value);
    }
}

}  // namespace

void TopBarUpdateController::Inject(inject::Injector& injector) {
    UpdateTopBarStateSignal = injector.Get<core::UpdateTopBarStateSignal>();
    UpdateAvatarStateSignal = injector.Get<core::UpdateAvatarStateSignal>();
    UpdateBackButtonStateSignal = injector.Get<core::UpdateBackButtonStateSignal>();
    UpdateLevelStateSignal = injector.Get<core::UpdateLevelStateSignal>();
    UpdateShopCountersStateSignal = injector.Get<core::UpdateShopCountersStateSignal>();
}

void TopBarUpdateController::Activate() {
    // One signal stands for all five, because Inject fetches them together.
    LateInjection::Ensure(*this, UpdateTopBarStateSignal != nullptr);
    UpdateTopBar();
    UpdateAvatar();
    UpdateBackButton();
    UpdateLevel();
    UpdateShopCounters();
}

void TopBarUpdateController::UpdateTopBar() {
    Send(UpdateTopBarStateSignal, topBar);
}

void TopBarUpdateController::UpdateAvatar() {
    Send(UpdateAvatarStateSignal, avatar);
}

void TopBarUpdateController::UpdateBackButton() {
    Send(UpdateBackButtonStateSignal, backButton);
}

void TopBarUpdateController::UpdateLevel() {
    Send(UpdateLevelStateSignal, level);
}

void TopBarUpdateController::UpdateShopCounters() {
    Send(UpdateShopCountersStateSignal, shopCounters);
}

}  // namespace baize::shell
