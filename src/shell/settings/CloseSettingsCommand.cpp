/*
 * Passes the command on as a CloseSettingsSignal, leaving the closing to that signal's listeners;
 * Inject must run before Execute.
 */
#include "shell/settings/CloseSettingsCommand.h"

#include "core/signals/WindowSignals.h"
#include "inject/Injector.h"

namespace baize::shell {

void CloseSettingsCommand::Inject(inject::Injector& injector) {
    CloseSettingsSignal = injector.Get<core::CloseSettingsSignal>();
}

void CloseSettingsCommand::Execute() {
    CloseSettingsSignal->Dispatch();
}

}  // namespace baize::shell
