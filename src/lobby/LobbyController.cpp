/*
 * Listens to the application state machine and answers some of its states with a signal, a delayed
 * call or a change of the current game. OnStart handles the state found on arrival, since the
 * subscription made at its end reports only later changes; OnStateChanged handles those. Delays go
 * through After, which makes this component their owner, so OnEnd can kill them together. Two
 * tween handles are kept between calls: the pending table's and the friend challenge's watchdog.
 */
#include "lobby/LobbyController.h"

#include "core/models/DailyBonusModel.h"
#include "core/signals/LobbySignals.h"
#include "core/signals/RewardSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "shell/windows/WindowAnimationModel.h"

namespace baize::lobby {

using core::AppStates;
using core::AppTransitions;

namespace {

// TryGet may leave the pointer empty, so a null signal ends in a log line. The test runs when the
// delay fires, on the pointer copied when the delay was set.
template <class S>
void Dispatch(const std::shared_ptr<S>& signal) {
    if (signal) {
        signal->Dispatch();
    } else {
        engine::Log::Error("The lobby has no context: no table opens");
    }
}

}  // namespace

void LobbyController::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
    // The lobby context's own; a scene built from another context is injected again by it.
    CreateTableSignal = injector.TryGet<core::CreateTableSignal>();
    OpenPractice = injector.TryGet<core::OpenPracticeSignal>();
    OpenTutorial = injector.TryGet<core::OpenTutorialSignal>();
    EnterTournamentSignal = injector.Get<core::EnterTournamentSignal>();
    ShowDailyBonusTicketScreenSignal = injector.Get<core::ShowDailyBonusTicketScreenSignal>();
    DailyBonusModel = injector.Get<core::DailyBonusModel>();
}

// A state found at the start affects only the current game and the bonus; tables and cups are
// opened by a change of state alone.
void LobbyController::OnStart() {
    const AppStates state = AppStateModel->FSM().CurrentState();
    if (state == AppStates::LOGIN || state == AppStates::GAME_SELECT) {
        AppStateModel->SetCurrentGame(std::nullopt);
    }
    if (state == AppStates::GAME_SELECT || state == AppStates::GAME_MODE_SELECT ||
        state == AppStates::TABLE_SELECT) {
        HandleLobbyWindows();
    }
    *stateChanged_ = AppStateModel->FSM().StateChanged.Subscribe(
        [this](core::AppFSM& fsm, const core::AppStateChangedArgs& args) {
            // A change made inside this one has been handled already: this one is stale.
            if (fsm.CurrentState() == args.CurrentState) {
                OnStateChanged(args);
            }
        });
}

// Disconnecting comes first: no state change can then start a new delay after the old ones are
// killed.
void LobbyController::OnEnd() {
    stateChanged_->Disconnect();
    // The owned delays die with the component; the watchdog is named for clarity.
    friendMatchingControlTween->Kill();
    GetEngine().Tweens().KillByOwner(*this);
}

engine::Tween LobbyController::After(float seconds, std::function<void()> action) {
    return GetEngine().Tweens().DelayedCall(seconds, std::move(action)).SetOwner(Watch());
}

// OnStateChanged has killed the previous table's delay before it gets here, so one table at most
// is pending. A tutorial left after 0.4 s never reaches its 0.7 s and sends nothing.
template <class S>
void LobbyController::OpenTableAfterDelay(const std::shared_ptr<S>& signal) {
    *openTableTween = After(kOpenTableDelay, [signal] { Dispatch(signal); });
}

void LobbyController::HandleLobbyWindows() {
    if (!DailyBonusModel->HasBonusToCollect) {
        return;
    }
    auto signal = ShowDailyBonusTicketScreenSignal;
    After(shell::WindowAnimationModel::AnimationSpeed::Slow, [signal] { signal->Dispatch(); });
}

void LobbyController::OnStateChanged(const core::AppStateChangedArgs& args) {
    const AppStates state = args.CurrentState;
    // A table asked for by a state left within the delay (a skipped tutorial) must not open: it
    // would run beside the next table and share its physics.
    openTableTween->Kill();
    auto model = AppStateModel;
    switch (state) {
    case AppStates::MATCHING_FRIENDS:
        After(kFriendMatchDelay, [model] {
            auto& fsm = model->FSM();
            // The state may have moved on during the 0.3 s, so the transition is made only if the
            // machine still allows it.
            if (fsm.CanChangeState(AppTransitions::CONNECT_TO_TABLE)) {
                fsm.ChangeState(AppTransitions::CONNECT_TO_TABLE);
            } else {
                engine::Log::Warning("Friend match: no table from ", EnumName(fsm.CurrentState()));
            }
        });
        // An older watchdog would cut a second attempt short: entered at 0 s, left, and entered
        // again at 4 s, the first one would fire at 5 s and end the new attempt after 1 s.
        friendMatchingControlTween->Kill();
        *friendMatchingControlTween = After(kFriendMatchWatchdog, [model] {
            auto& fsm = model->FSM();
            // Apart from PLAYING_GAME, leaving the state does not kill the watchdog; this check
            // makes it do nothing then.
            if (fsm.CurrentState() == AppStates::MATCHING_FRIENDS) {
                engine::Log::Warning("Friend match: no table within 5 s, back to the lobby");
                fsm.ChangeState(AppTransitions::GO_TO_LOBBY);
            }
        });
        break;
    case AppStates::CONNECTING_TO_TABLE:
        OpenTableAfterDelay(CreateTableSignal);
        break;
    case AppStates::TRAINING:
        OpenTableAfterDelay(OpenPractice);
        break;
    case AppStates::TUTORIAL:
        OpenTableAfterDelay(OpenTutorial);
        break;
    default:
        break;
    }
    if (state == AppStates::LOGIN || state == AppStates::GAME_SELECT) {
        AppStateModel->SetCurrentGame(std::nullopt);
    }
    if (state == AppStates::GAME_SELECT || state == AppStates::GAME_MODE_SELECT ||
        state == AppStates::TABLE_SELECT) {
        HandleLobbyWindows();
    }
    // The signal is tied to the step from the cup's table list: reaching this state from another
    // one does not enter a tournament.
    if (state == AppStates::MATCHING_CUP_PLAYERS &&
        args.PreviousState == AppStates::CUP_TABLE_SELECT) {
        EnterTournamentSignal->Dispatch();
    }
    if (state == AppStates::PLAYING_GAME) {
        friendMatchingControlTween->Kill();
    }
}

}  // namespace baize::lobby
