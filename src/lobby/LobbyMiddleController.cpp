/*
 * Picks a content template for the application state and swaps it into the lobby's middle.
 * ChooseContent maps the state to a path, ReplaceContent closes what is shown and schedules the
 * swap, and AddContent builds the new object and opens it. The first choice is made from OnStart,
 * later ones by the state subscription. The object shown is held in currentList; the delays are
 * tweens owned by this component, which lets a later swap cancel an earlier one.
 */
#include "lobby/LobbyMiddleController.h"

#include "common/spawn/SceneObjectHelper.h"
#include "core/lobby/IStateAnimation.h"
#include "core/signals/SignalVOs.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"

namespace baize::lobby {

using core::AppStates;
using core::GameTypes;
using core::RealGameTypes;

namespace {

void ForEachAnimation(engine::SceneObject& content, void (core::IStateAnimation::*call)()) {
    for (auto* animation : content.GetComponentsInChildren<core::IStateAnimation>(true)) {
        (animation->*call)();
    }
}

}  // namespace

void LobbyMiddleController::Inject(inject::Injector& injector) {
    Injector = injector.Get<inject::Injector>();
    AppStateModel = injector.Get<core::AppStateModel>();
    SetBackButtonStateSignal = injector.Get<core::SetBackButtonStateSignal>();
}

void LobbyMiddleController::OnStart() {
    // Has to be set before the first ChooseContent: the member is empty until now, and GAME_SELECT
    // takes its path from it.
    mainListTemplate = snookerMainLobbyTemplate;
    const auto& fsm = AppStateModel->FSM();
    const AppStates state = fsm.CurrentState();
    const AppStates previous = fsm.PreviousState();
    if (state != AppStates::TABLE_SELECT &&
        (previous == AppStates::TRAINING || previous == AppStates::GAME_RESULTS)) {
        *initialChoice_ = GetEngine()
                              .Tweens()
                              .DelayedCall(kInitialDelayAfterTable,
                                           [this] {
                                               // The states are read afresh, as 0.45 s have passed
                                               // since OnStart looked at them.
                                               const auto& machine = AppStateModel->FSM();
                                               ChooseContent(machine.CurrentState(),
                                                             machine.PreviousState(), true);
                                           })
                              .SetOwner(Watch());
    } else {
        ChooseContent(state, previous, true);
    }
    *stateChanged_ = AppStateModel->FSM().StateChanged.Subscribe(
        [this](core::AppFSM& fsm, const core::AppStateChangedArgs& args) {
            // A change made inside this one has been handled already: this one is stale.
            if (fsm.CurrentState() != args.CurrentState) {
                return;
            }
            // A later state wins over the delayed first choice.
            initialChoice_->Kill();
            // The kill above matters while nothing is shown yet: ReplaceContent then adds the
            // content at once and never reaches its own KillByOwner, so the delayed first choice
            // would still run and choose a second time.
            ChooseContent(args.CurrentState, args.PreviousState, false);
        });
}

void LobbyMiddleController::OnEnd() {
    stateChanged_->Disconnect();
}

void LobbyMiddleController::ChooseContent(AppStates state, AppStates previous, bool initial) {
    const std::string* content = nullptr;
    bool sendBackButton = false;
    switch (state) {
    case AppStates::LOGIN:
        // A change from LOGIN to LOGIN keeps the panel already shown; the first choice has no
        // panel yet and goes on.
        if (!initial && previous == AppStates::LOGIN) {
            return;
        }
        content = &fbLoginState;
        break;
    case AppStates::GAME_SELECT:
        content = &mainListTemplate;
        sendBackButton = true;
        break;
    case AppStates::GAME_MODE_SELECT: {
        const auto& game = AppStateModel->CurrentGame();
        if (!game) {
            engine::Log::Error("Lobby: the mode list needs a chosen game; the content stays");
            return;
        }
        content = *game == GameTypes::Snooker ? &snookerGameModesTemplate : &gameModesTemplate;
        sendBackButton = true;
        break;
    }
    case AppStates::TABLE_SELECT:
        switch (AppStateModel->RealGameType) {
        case RealGameTypes::Snooker:
            content = &snookerChooseStakesTemplate;
            break;
        case RealGameTypes::SnookerExpert:
            content = &snookerExpertChooseStakesTemplate;
            break;
        case RealGameTypes::SnookerSix:
            content = &snookerSixChooseStakesTemplate;
            break;
        default:
            content = &chooseStakesTemplate;
            break;
        }
        break;
    case AppStates::CUP_TABLE_SELECT:
        // An empty optional compares unequal to Snooker, so without a chosen game the general cup
        // list is shown; the mode list above refuses that case.
        content = AppStateModel->CurrentGame() == GameTypes::Snooker ? &snookerCupStakesTemplate
                                                                     : &chooseStakesCupTemplate;
        break;
    case AppStates::MATCHING_PLAYERS:
    case AppStates::MATCHING_FRIENDS:
        content = &matchmakingTemplate;
        break;
    case AppStates::MATCHING_CUP_PLAYERS:
        content = &cupTemplate;
        break;
    // States without a content of their own, such as TRAINING, leave the middle as it is.
    default:
        return;
    }
    ReplaceContent(*content);
    if (sendBackButton) {
        auto vo = std::make_shared<core::ButtonStateVO>();
        vo->interactable = true;
        SetBackButtonStateSignal->Dispatch(vo);
    }
}

void LobbyMiddleController::ReplaceContent(const std::string& path) {
    // Tested before anything is closed, so an unknown path leaves the shown content open.
    if (!GetEngine().Templates().Contains(path)) {
        engine::Log::Error("Lobby content template not found: ", path);
        return;
    }
    engine::SceneObject* current = CurrentList();
    if (!current) {
        AddContent(path);
        return;
    }
    // A swap runs like this: Close at 0 s, new content made at 0.3 s, old one destroyed at 0.8 s,
    // so both exist for 0.5 s. If another change comes at 0.2 s, the first replacement is killed
    // and only the second content is made, at 0.5 s. The kill has to stand before the new
    // DelayedCall, which gets the same owner.
    ForEachAnimation(*current, &core::IStateAnimation::Close);
    // A replacement still pending from an earlier change is dropped.
    GetEngine().Tweens().KillByOwner(*this);
    GetEngine()
        .Tweens()
        .DelayedCall(kReplaceDelay,
                     [this, path] {
                         // Asked again now, since the object may have gone during the delay.
                         if (engine::SceneObject* old = CurrentList()) {
                             GetScene().Destroy(*old, kDestroyDelay);
                         }
                         AddContent(path);
                     })
        .SetOwner(Watch());
}

void LobbyMiddleController::AddContent(const std::string& path) {
    const engine::ObjectTemplate* objectTemplate = GetEngine().Templates().Find(path);
    if (!objectTemplate) {
        engine::Log::Error("Lobby content template not found: ", path);
        return;
    }
    try {
        engine::SceneObject& content =
            common::SceneObjectHelper::InstantiateWithSubTemplates(*objectTemplate, *Injector);
        content.SetParent(&Object(), false);
        *currentList = engine::Ref<engine::SceneObject>(content);
        // Runs once the content has its parent and is recorded in currentList: if an animation
        // throws here, the next swap still finds the object, closes it and destroys it.
        ForEachAnimation(content, &core::IStateAnimation::Open);
    } catch (const std::exception& error) {
        engine::Log::Error("Lobby content ", path, " failed: ", error.what());
    }
}

}  // namespace baize::lobby
