/*
 * Shows a modal question with two answer buttons and stays retained while it is open. Inject has
 * to run before Execute, which retains the command, sets up the table-end watch, then builds the
 * buttons whose callbacks release it again; only the green one also dispatches the concession
 * signal.
 */
#include "table/leave/ShowConcedeQuestionCommand.h"

#include <vector>

#include "core/signals/WindowSignals.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "shell/dialogs/ButtonFactory.h"
#include "shell/dialogs/DialogWindowElements.h"
#include "shell/dialogs/ModalWindowConstructor.h"
#include "table/context/TableLifetime.h"
#include "table/leave/ReleaseOnTableEnd.h"

namespace baize::table {

void ShowConcedeQuestionCommand::Inject(inject::Injector& injector) {
    ModalWindowConstructor = injector.TryGet<shell::ModalWindowConstructor>();
    ConcedeConfirmedSignal = injector.Get<core::ConcedeConfirmedSignal>();
    Lifetime = injector.TryGet<TableLifetime>();
}

void ShowConcedeQuestionCommand::Execute() {
    if (!ModalWindowConstructor) {
        engine::Log::Error("No dialog builder yet: the concede question is not shown");
        return;
    }
    Retain();
    tableEnd_ = ReleaseOnTableEnd::Watch(Lifetime.get(), shared_from_this());
    // The buttons get a weak pointer, so they do not keep the command alive, and a press after it
    // is gone releases nothing.
    std::weak_ptr<inject::Command> self = weak_from_this();
    auto release = [self] {
        if (auto command = self.lock()) {
            command->Release();
        }
    };
    using shell::ButtonFactory;
    using shell::ModalButtonOption;
    engine::SceneObject* no =
        ButtonFactory::GetButtonWithText(ModalButtonOption::RED, kNo, release);
    engine::SceneObject* yes = ButtonFactory::GetButtonWithText(
        ModalButtonOption::GREEN, kYes, [release, confirmed = ConcedeConfirmedSignal] {
            // The signal is captured as its own shared pointer, so it can be dispatched even when
            // the command no longer exists.
            confirmed->Dispatch();
            release();
        });
    ModalWindowConstructor->CreateModalWindow(
        shell::Window::MODAL, std::make_shared<shell::TitleTextDialogWindowElement>(kTitle),
        nullptr,
        std::make_shared<shell::AnswerButtonsDialogWindowElement>(
            std::vector<engine::SceneObject*>{no, yes}));
}

}  // namespace baize::table
