/*
 * Dispatches the close-all-windows signal when the new state is the tutorial or the connection to
 * a table.
 */
#include "shell/flow/OnConnectingToTableCommand.h"

#include "core/signals/WindowSignals.h"
#include "inject/Injector.h"

namespace baize::shell {

void OnConnectingToTableCommand::Inject(inject::Injector& injector) {
    CloseAllWindowsSignal = injector.Get<core::CloseAllWindowsSignal>();
}

void OnConnectingToTableCommand::Execute() {
    // Without a payload there is no state to judge.
    if (!args) {
        return;
    }
    if (args->CurrentState == core::AppStates::TUTORIAL ||
        args->CurrentState == core::AppStates::CONNECTING_TO_TABLE) {
        CloseAllWindowsSignal->Dispatch();
    }
}

}  // namespace baize::shell
