/*
 * Wraps the state machine, which starts at LOGIN, and passes its changes on as a signal. The
 * constructor subscribes before anyone else can reach the machine, which puts this handler first.
 */
#include "core/state/AppStateModel.h"

#include "core/state/ChangeStateSignal.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"

namespace baize::core {

AppStateModel::AppStateModel() {
    stateChanged_ = fsm_.StateChanged.Subscribe(
        [this](AppFSM&, const AppStateChangedArgs& args) { OnStateChanged(args); });
    DeclareAppTransitions(fsm_);
}

AppStateModel::~AppStateModel() {
    // The handler captures this, so it must not outlive the model.
    stateChanged_.Disconnect();
}

void AppStateModel::Inject(inject::Injector& injector) {
    changeStateSignal_ = injector.Get<ChangeStateSignal>();
}

void AppStateModel::SetCurrentGame(std::optional<GameTypes> game) {
    currentGame_ = game;
    if (CurrentGameSet.ListenerCount() > 0) {
        CurrentGameSet.Invoke(game);
    }
}

bool AppStateModel::IsInPostLoginState() const {
    // Purely numeric, so FATAL_ERROR (16) counts too.
    return StateValue() > static_cast<int>(AppStates::LOGIN);
}

bool AppStateModel::IsInLobby() const {
    const int state = StateValue();
    // 12 is MATCHING_CUP_PLAYERS; 11, MATCHING_PLAYERS, is left out.
    return (state >= 6 && state <= 9) || state == 12;
}

bool AppStateModel::ShouldCheckForAchievementsPending() const {
    const int state = StateValue();
    return state >= 6 && state <= 9;
}

void AppStateModel::OnStateChanged(const AppStateChangedArgs& args) {
    engine::Log::Info("AppState Changed ", EnumName(args.PreviousState), " ---> ",
                      EnumName(args.CurrentState), " : ", EnumName(args.Transition));
    // Null until Inject has run; changes before that are only logged.
    if (changeStateSignal_) {
        changeStateSignal_->Dispatch(args);
    }
}

}  // namespace baize::core
