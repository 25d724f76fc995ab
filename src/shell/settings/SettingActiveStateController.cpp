/*
 * Decides whether a settings entry is active from the application state, the login type and the
 * platform. OnStart subscribes to the state machine and applies the current state once, as the
 * subscription brings only later changes. Each change goes through Apply, which combines IsWanted
 * with the platform check.
 */
#include "shell/settings/SettingActiveStateController.h"

#include <algorithm>

#include "core/models/LoginModel.h"
#include "core/state/AppStateModel.h"
#include "inject/Injector.h"

namespace baize::shell {

namespace {

bool Contains(const std::vector<core::AppStates>& states, core::AppStates state) {
    return std::find(states.begin(), states.end(), state) != states.end();
}

}  // namespace

void SettingActiveStateController::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
    LoginModel = injector.Get<core::LoginModel>();
}

void SettingActiveStateController::OnStart() {
    *stateChanged_ = AppStateModel->FSM().StateChanged.Subscribe(
        [this, alive = Watch()](core::AppFSM&, const core::AppStateChangedArgs& args) {
            // The liveness watch is tested first, because Object() may be used only while the
            // component still exists.
            if (alive.Alive() && !Object().IsBeingDestroyed()) {
                Apply(args.CurrentState);
            }
        });
    Apply(AppStateModel->FSM().CurrentState());
}

void SettingActiveStateController::OnEnd() {
    stateChanged_->Disconnect();
}

bool SettingActiveStateController::IsWanted(core::AppStates state) const {
    // With a state in both lists the first test already gives true; in neither, isActiveByDefault
    // decides.
    bool wanted =
        Contains(activeStates, state) || (!Contains(inactiveStates, state) && isActiveByDefault);
    // The guest check can only take visibility away, never grant it.
    if (wanted && isGuestOnly) {
        wanted = LoginModel->LoginType.Value() == common::LoginTypes::GUEST;
    }
    return wanted;
}

void SettingActiveStateController::Apply(core::AppStates state) {
    // Names must match exactly: "Linux" disables the entry here, "linux" does not.
    const bool disabledHere = std::find(disabledPlatforms.begin(), disabledPlatforms.end(),
                                        kPlatform) != disabledPlatforms.end();
    Object().SetActive(IsWanted(state) && !disabledHere);
}

}  // namespace baize::shell
