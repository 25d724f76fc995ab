/*
 * Opens the waiting and lost-connection dialogs. Each command checks for the dialog builder, then
 * passes it a title and the parts it needs: an indicator for waiting, an OK button for the lost
 * connection. With no builder the command logs an error and ends.
 */
#include "shell/flow/DialogCommands.h"

#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "shell/dialogs/ButtonFactory.h"
#include "shell/dialogs/DialogWindowElements.h"
#include "shell/dialogs/ModalWindowConstructor.h"

namespace baize::shell {

namespace {

// The dialog builder is made by the loader; before it is there no dialog can open.
bool Ready(const std::shared_ptr<ModalWindowConstructor>& constructor, const char* dialog) {
    // The dialog name goes into the log line, so "waiting" gives "the waiting dialog is not
    // shown".
    if (!constructor) {
        engine::Log::Error("No dialog builder yet: the ", dialog, " dialog is not shown");
    }
    return constructor != nullptr;
}

}  // namespace

void ShowWaitingWindowCommand::Inject(inject::Injector& injector) {
    ModalWindowConstructor = injector.TryGet<shell::ModalWindowConstructor>();
    // Kept as a member because Execute hands it to the indicator element.
    Injector = injector.Get<inject::Injector>();
}

void ShowWaitingWindowCommand::Execute() {
    if (!Ready(ModalWindowConstructor, "waiting")) {
        return;
    }
    // The last argument is null: this dialog gets no answer buttons.
    ModalWindowConstructor->CreateModalWindow(
        Window::MODAL, std::make_shared<TitleTextDialogWindowElement>(IDS),
        std::make_shared<IndicatorWindowElement>(Injector), nullptr);
}

void ShowLostConnectionWindowCommand::Inject(inject::Injector& injector) {
    ModalWindowConstructor = injector.TryGet<shell::ModalWindowConstructor>();
}

void ShowLostConnectionWindowCommand::Execute() {
    if (!Ready(ModalWindowConstructor, "lost-connection")) {
        return;
    }
    // The empty callback leaves OK without an action of its own, such as a reconnect.
    engine::SceneObject* ok = ButtonFactory::GetButtonWithText(ModalButtonOption::BLUE, kOk, {});
    ModalWindowConstructor->CreateModalWindow(
        Window::MODAL, std::make_shared<TitleTextDialogWindowElement>(kTitle), nullptr,
        std::make_shared<AnswerButtonsDialogWindowElement>(std::vector<engine::SceneObject*>{ok}));
}

}  // namespace baize::shell
