/*
 * Takes one step back from the current application state, either at once or after the player has
 * agreed in a dialog. Execute chooses the path, and GoBack makes the transition for both the
 * direct cases and the confirming buttons. Both dialogs need ModalWindowConstructor; without it an
 * error is logged and the state stays as it is. GoBack is static and takes the state model, so
 * button handlers can call it without holding the command.
 */
#include "shell/back/LobbyBackButtonActionCommand.h"

#include <vector>

#include "core/models/AppTutorialModel.h"
#include "core/models/CupModel.h"
#include "core/state/AppStateModel.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "shell/analytics/AnalyticsEvents.h"
#include "shell/analytics/AnalyticsService.h"
#include "shell/components/GuardedTransition.h"
#include "shell/dialogs/ButtonFactory.h"
#include "shell/dialogs/DialogWindowElements.h"
#include "shell/dialogs/ModalWindowConstructor.h"

namespace baize::shell {

using core::AppStates;
using core::AppTransitions;

void LobbyBackButtonActionCommand::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
    CupModel = injector.Get<core::CupModel>();
    ModalWindowConstructor = injector.TryGet<shell::ModalWindowConstructor>();
    AppTutorialModel = injector.Get<core::AppTutorialModel>();
    AnalyticsEvents = injector.Get<shell::AnalyticsEvents>();
    AnalyticsService = injector.Get<shell::AnalyticsService>();
}

void LobbyBackButtonActionCommand::GoBack(core::AppStateModel& appState) {
    TryChangeState(appState, AppTransitions::GO_BACK);
}

void LobbyBackButtonActionCommand::Execute() {
    switch (AppStateModel->FSM().CurrentState()) {
    case AppStates::TUTORIAL:
        CreateLeaveTutorialWindow();
        break;
    case AppStates::TRAINING:
        GoBack(*AppStateModel);
        break;
    case AppStates::MATCHING_CUP_PLAYERS:
        // Tested before mainPlayerStillInPlay: while canGoBack is false the press does nothing,
        // and not even the question appears.
        if (!CupModel->canGoBack) {
            break;
        }
        // A player still in the cup has to confirm first; one who is out leaves without a
        // question.
        if (CupModel->mainPlayerStillInPlay) {
            CreateLeaveCupWindow();
        } else {
            GoBack(*AppStateModel);
        }
        break;
    // Listed so that they do not reach the default case, which would try GO_BACK and log a warning
    // where the state lacks it.
    case AppStates::GAME_SELECT:
    case AppStates::LOGIN:
    case AppStates::CONNECTING_TO_TABLE:
        break;
    default:
        GoBack(*AppStateModel);
        break;
    }
}

void LobbyBackButtonActionCommand::CreateLeaveTutorialWindow() {
    if (!ModalWindowConstructor) {
        engine::Log::Error("No dialog builder yet: the skip-tutorial question is not shown");
        return;
    }
    engine::SceneObject* cancel =
        ButtonFactory::GetButtonWithText(ModalButtonOption::BLUE, kCancel, {});
    // The shared pointers are captured by value, so the models and services stay alive for as long
    // as the button keeps its handler, whatever happens to the command.
    engine::SceneObject* ok = ButtonFactory::GetButtonWithText(
        ModalButtonOption::BLUE, kOk,
        [appState = AppStateModel, tutorial = AppTutorialModel, events = AnalyticsEvents,
         analytics = AnalyticsService] {
            // Readiness is withdrawn while the tutorial state is still current. With the flag
            // false and no window open, AndroidBackButtonCommand ignores the key in that state.
            // The cancelled event goes out after GoBack, whether or not the transition was
            // available.
            tutorial->SetTutorialReady(false);
            GoBack(*appState);
            analytics->SendEvent(events->PrepareTutorialStatusEvent(
                TutorialStatus::Cancelled, 0, TutorialStartType::First_Session));
        });
    ModalWindowConstructor->CreateModalWindow(
        Window::MODAL, std::make_shared<TitleTextDialogWindowElement>(kSkipTutorialTitle), nullptr,
        std::make_shared<AnswerButtonsDialogWindowElement>(
            std::vector<engine::SceneObject*>{cancel, ok}));
}

void LobbyBackButtonActionCommand::CreateLeaveCupWindow() {
    if (!ModalWindowConstructor) {
        engine::Log::Error("No dialog builder yet: the leave-cup question is not shown");
        return;
    }
    engine::SceneObject* no = ButtonFactory::GetButtonWithText(ModalButtonOption::RED, kNo, {});
    // Only this button leaves the cup; the handler of the other one is empty.
    engine::SceneObject* yes = ButtonFactory::GetButtonWithText(
        ModalButtonOption::GREEN, kYes, [appState = AppStateModel] { GoBack(*appState); });
    ModalWindowConstructor->CreateModalWindow(
        Window::MODAL, std::make_shared<TitleTextDialogWindowElement>(kLeaveCupTitle), nullptr,
        std::make_shared<AnswerButtonsDialogWindowElement>(
            std::vector<engine::SceneObject*>{no, yes}));
}

}  // namespace baize::shell
