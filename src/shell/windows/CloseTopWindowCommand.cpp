/*
 * Takes the top entry through HideWindow and passes it to CloseWindow for the actual closing; a
 * null entry dispatches nothing.
 */
#include "shell/windows/CloseTopWindowCommand.h"

#include "core/signals/WindowSignals.h"
#include "inject/Injector.h"
#include "shell/windows/WindowManagerModel.h"

namespace baize::shell {

void CloseTopWindowCommand::Inject(inject::Injector& injector) {
    WindowManager = injector.Get<WindowManagerModel>();
    CloseWindow = injector.Get<core::CloseWindowSignal>();
}

void CloseTopWindowCommand::Execute() {
    if (auto entry = WindowManager->HideWindow()) {
        CloseWindow->Dispatch(entry);
    }
}

}  // namespace baize::shell
