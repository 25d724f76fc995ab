/*
 * Checks the reply to an accepted invitation and raises a dialog only if it has an "error" field.
 * An unreadable reply is logged and dropped, and one without an error is just logged. For the
 * dialog the command retains itself, and the button's callback releases it.
 */
#include "session/handlers/OnAcceptInviteMessageCommand.h"

#include <vector>

#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "session/GameDocument.h"
#include "session/handlers/ReplyDocument.h"
#include "shell/dialogs/ButtonFactory.h"
#include "shell/dialogs/DialogWindowElements.h"
#include "shell/dialogs/ModalWindowConstructor.h"

namespace baize::session {

// The dialog builder is optional, so Execute tests it before use.
void OnAcceptInviteMessageCommand::Inject(inject::Injector& injector) {
    ModalWindowConstructor = injector.TryGet<shell::ModalWindowConstructor>();
}

void OnAcceptInviteMessageCommand::Execute() {
    net::JSON reply;
    try {
        reply = ReadReplyObject(MessageParams);
    } catch (const GameDocumentError& e) {
        engine::Log::Warning("OnAcceptInviteMessageCommand: ", e.what());
        return;
    }
    engine::Log::Info("OnAcceptInviteMessageCommand: ", MessageParams);
    if (!reply.HasField("error")) {
        return;
    }
    if (!ModalWindowConstructor) {
        engine::Log::Error("OnAcceptInviteMessageCommand: no dialog builder to show ", kTitle);
        return;
    }
    // Retained before the button exists, so that a press always has a matching Retain.
    Retain();
    // A weak pointer keeps the button's callback from owning the command; if the command is
    // already gone, a press does nothing.
    std::weak_ptr<inject::Command> self = weak_from_this();
    engine::SceneObject* ok =
        shell::ButtonFactory::GetButtonWithText(shell::ModalButtonOption::BLUE, kOk, [self] {
            if (auto command = self.lock()) {
                command->Release();
            }
        });
    std::vector<engine::SceneObject*> buttons;
    if (ok) {
        buttons.push_back(ok);
    }
    ModalWindowConstructor->CreateModalWindow(
        shell::Window::MODAL, std::make_shared<shell::TitleTextDialogWindowElement>(kTitle),
        nullptr, std::make_shared<shell::AnswerButtonsDialogWindowElement>(buttons));
    if (!ok) {
        Release();  // nothing could ever release it
    }
}

}  // namespace baize::session
