/*
 * Switches its object off at pool start unless the app state and the matching flag allow it;
 * nothing here switches it back on.
 */
#include "table/powerup/MultiplayerEnabler.h"

#include "core/state/AppStateModel.h"
#include "engine/scene/SceneObject.h"
#include "inject/Injector.h"

namespace baize::table {

void MultiplayerEnabler::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
}

bool MultiplayerEnabler::Allowed() const {
    if (!AppStateModel) {
        return false;
    }
    const core::AppStates state = AppStateModel->FSM().CurrentState();
    // States other than these two are refused, whatever the flags say.
    return (state == core::AppStates::CONNECTING_TO_TABLE && MultiPlayer) ||
           (state == core::AppStates::TRAINING && SinglePlayer);
}

void MultiplayerEnabler::StartAfterPool() {
    if (!Allowed()) {
        Object().SetActive(false);
    }
}

}  // namespace baize::table
