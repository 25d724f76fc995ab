/*
 * Answers a back press with a click sound and exactly one further signal, chosen by the window on
 * top.
 */
#include "shell/back/BackButtonPressedCommand.h"

#include "core/signals/WindowSignals.h"
#include "inject/Injector.h"
#include "shell/windows/WindowManagerModel.h"

namespace baize::shell {

void BackButtonPressedCommand::Inject(inject::Injector& injector) {
    PlayButtonClickSoundSignal = injector.Get<core::PlayButtonClickSoundSignal>();
    WindowManagerModel = injector.Get<shell::WindowManagerModel>();
    LobbyBackButtonActionSignal = injector.Get<core::LobbyBackButtonActionSignal>();
    ShopBackButtonActionSignal = injector.Get<core::ShopBackButtonActionSignal>();
    CloseTopWindowSignal = injector.Get<core::CloseTopWindowSignal>();
}

void BackButtonPressedCommand::Execute() {
    PlayButtonClickSoundSignal->Dispatch();
    switch (WindowManagerModel->CurrentActiveWindow()) {
    case Window::SHOP:
        ShopBackButtonActionSignal->Dispatch();
        break;
    // The result screen is handled as if no window were open, so back acts on the application
    // state and does not send CloseTopWindowSignal.
    case Window::RESULT_SCREEN:
    case Window::NONE:
        LobbyBackButtonActionSignal->Dispatch();
        break;
    // Window kinds not named above end up here; one that needs its own back step must get a case.
    default:
        CloseTopWindowSignal->Dispatch();
        break;
    }
}

}  // namespace baize::shell
