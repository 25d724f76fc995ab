/*
 * Decides what a press of the device's back key does from the open windows and the application
 * state. Execute tries the outcomes in a fixed order and stops at the first that fits, so each
 * press has one result. The concede and quit questions need an empty window list; with a window
 * open, a press that is not ignored goes out as BackButtonPressedSignal. The quit question is
 * built here, and its OK button ends the application through ApplicationQuit.
 */
#include "shell/back/AndroidBackButtonCommand.h"

#include <vector>

#include "core/models/AndroidBackButtonStateModel.h"
#include "core/models/AppTutorialModel.h"
#include "core/models/LogicConnectionStatusModel.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "shell/back/ApplicationQuit.h"
#include "shell/dialogs/ButtonFactory.h"
#include "shell/dialogs/DialogWindowElements.h"
#include "shell/dialogs/ModalWindowConstructor.h"
#include "shell/windows/WindowManagerModel.h"

namespace baize::shell {

using core::AppStates;

void AndroidBackButtonCommand::Inject(inject::Injector& injector) {
    WindowManagerModel = injector.Get<shell::WindowManagerModel>();
    BackButtonPressedSignal = injector.Get<core::BackButtonPressedSignal>();
    AppStateModel = injector.Get<core::AppStateModel>();
    ShowConcedeWindowSignal = injector.Get<core::ShowConcedeWindowSignal>();
    // May be null here, so CreateCloseAppWindow checks it before use.
    ModalWindowConstructor = injector.TryGet<shell::ModalWindowConstructor>();
    LogicConnectionStatusModel = injector.Get<core::LogicConnectionStatusModel>();
    AppTutorialModel = injector.Get<core::AppTutorialModel>();
    AndroidBackButtonStateModel = injector.Get<core::AndroidBackButtonStateModel>();
    ApplicationQuit = injector.TryGet<IApplicationQuit>();
}

void AndroidBackButtonCommand::Execute() {
    // Has to come first: the later checks do not look at the key's active flag or the reconnection
    // notification, so a switched-off key could still open a question.
    if (ShouldBeIgnored()) {
        engine::Log::Info(Name(), ": ignored");
        return;
    }
    if (ShouldShowConcedeWindow()) {
        engine::Log::Info(Name(), ": concede");
        ShowConcedeWindowSignal->Dispatch();
        return;
    }
    if (ShouldShowCloseAppWindow()) {
        engine::Log::Info(Name(), ": quit dialog");
        CreateCloseAppWindow();
        return;
    }
    engine::Log::Info(Name(), ": back pressed");
    BackButtonPressedSignal->Dispatch();
}

bool AndroidBackButtonCommand::IsInQuittingState() const {
    const AppStates state = AppStateModel->FSM().CurrentState();
    return state == AppStates::LOGIN || state == AppStates::GAME_SELECT;
}

// ShouldShowCloseAppWindow calls this virtually, so adding a state here is enough to get the quit
// question in it.
bool AndroidSnookerBackButtonCommand::IsInQuittingState() const {
    return AndroidBackButtonCommand::IsInQuittingState() ||
           AppStateModel->FSM().CurrentState() == AppStates::GAME_MODE_SELECT;
}

bool AndroidBackButtonCommand::NoWindow() const {
    return WindowManagerModel->Count() == 0;
}

// An inactive key or a reconnection notification blocks the press even with a window open.
// Connecting to a table and a tutorial that is not ready block it only without a window, so a
// window shown over those states still gets its back press.
bool AndroidBackButtonCommand::ShouldBeIgnored() const {
    const AppStates state = AppStateModel->FSM().CurrentState();
    return !AndroidBackButtonStateModel->IsActive() ||
           (NoWindow() && state == AppStates::CONNECTING_TO_TABLE) ||
           LogicConnectionStatusModel->ReconnectionNotificationActive ||
           (NoWindow() && state == AppStates::TUTORIAL && !AppTutorialModel->TutorialReady());
}

bool AndroidBackButtonCommand::ShouldShowConcedeWindow() const {
    return NoWindow() && AppStateModel->FSM().CurrentState() == AppStates::PLAYING_GAME;
}

bool AndroidBackButtonCommand::ShouldShowCloseAppWindow() const {
    return NoWindow() && IsInQuittingState();
}

void AndroidBackButtonCommand::CreateCloseAppWindow() {
    // The press is used up all the same: Execute returns after this call and dispatches no back
    // signal instead.
    if (!ModalWindowConstructor) {
        engine::Log::Error(Name(), ": no dialog builder yet, the quit question is not shown");
        return;
    }
    engine::SceneObject* cancel =
        ButtonFactory::GetButtonWithText(ModalButtonOption::BLUE, kCancel, {});
    // The handler captures the quit object and not the command, so the button works even if the
    // command is gone by the time it is clicked. The pointer may be null, hence the check inside.
    engine::SceneObject* ok =
        ButtonFactory::GetButtonWithText(ModalButtonOption::BLUE, kOk, [quit = ApplicationQuit] {
            if (quit) {
                quit->Quit();
            } else {
                engine::Log::Error("Nothing is bound to quit the application");
            }
        });
    ModalWindowConstructor->CreateModalWindow(
        Window::MODAL, std::make_shared<TitleTextDialogWindowElement>(kQuitTitle), nullptr,
        std::make_shared<AnswerButtonsDialogWindowElement>(
            std::vector<engine::SceneObject*>{cancel, ok}));
}

}  // namespace baize::shell
