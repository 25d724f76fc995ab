/*
 * Opens the modal reconnecting window when a connection starts reconnecting, guarded by a flag in
 * the shared connection model.
 */
#include "session/connection/VoskReconnectionBeginCommand.h"

#include "core/models/LogicConnectionStatusModel.h"
#include "inject/Injector.h"
#include "shell/dialogs/DialogWindowElements.h"
#include "shell/dialogs/ModalWindowConstructor.h"

namespace baize::session {

void VoskReconnectionBeginCommand::Inject(inject::Injector& injector) {
    VoskAbstractCommand::Inject(injector);
    ModalWindowConstructor = injector.Get<shell::ModalWindowConstructor>();
}

void VoskReconnectionBeginCommand::ShowNotification() {
    // If the table starts reconnecting while the game state's notice is up, the flag is already
    // true and no second window opens.
    if (LogicConnectionStatusModel->ReconnectionNotificationActive) {
        return;
    }
    LogicConnectionStatusModel->ReconnectionNotificationActive = true;
    ModalWindowConstructor->CreateModalWindow(
        shell::Window::MODAL, std::make_shared<shell::TitleTextDialogWindowElement>(kTitle),
        std::make_shared<shell::ReconnectContentWindowElement>(), nullptr);
}

}  // namespace baize::session
