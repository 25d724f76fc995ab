/*
 * Empties the window stack through RemoveAllWindows and dispatches CloseWindow once for each entry
 * it returned, leaving the closing itself to that signal.
 */
#include "shell/windows/CloseAllWindowsCommand.h"

#include "core/signals/WindowSignals.h"
#include "inject/Injector.h"
#include "shell/windows/WindowManagerModel.h"

namespace baize::shell {

void CloseAllWindowsCommand::Inject(inject::Injector& injector) {
    WindowManager = injector.Get<WindowManagerModel>();
    CloseWindow = injector.Get<core::CloseWindowSignal>();
}

void CloseAllWindowsCommand::Execute() {
    for (const auto& entry : WindowManager->RemoveAllWindows()) {
        CloseWindow->Dispatch(entry);
    }
}

}  // namespace baize::shell
