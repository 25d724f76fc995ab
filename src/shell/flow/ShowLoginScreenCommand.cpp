/*
 * Drives the application's state machine through the logout transition, with a stop in the lobby
 * where needed.
 */
#include "shell/flow/ShowLoginScreenCommand.h"

#include <exception>

#include "core/state/AppStateModel.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"

namespace baize::shell {

void ShowLoginScreenCommand::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
}

void ShowLoginScreenCommand::Execute() {
    auto& fsm = AppStateModel->FSM();
    try {
        // The detour is taken only when logout is not possible from here but the lobby is;
        // otherwise logout is tried directly.
        if (!fsm.CanChangeState(core::AppTransitions::LOGOUT) &&
            fsm.CanChangeState(core::AppTransitions::GO_TO_LOBBY)) {
            fsm.ChangeState(core::AppTransitions::GO_TO_LOBBY);
        }
        fsm.ChangeState(core::AppTransitions::LOGOUT);
    } catch (const std::exception& e) {
        engine::Log::Error("Back to the login screen failed: ", e.what());
    }
}

}  // namespace baize::shell
