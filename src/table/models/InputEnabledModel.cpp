/*
 * Keeps the input switch and reports its changes as events, and combines the window stack with the
 * overlay flag into one answer. Without a window manager only the flag counts.
 */
#include "table/models/InputEnabledModel.h"

#include "inject/Injector.h"
#include "shell/windows/WindowManagerModel.h"

namespace baize::table {

void InputEnabledModel::Inject(inject::Injector& injector) {
    WindowManagerModel = injector.Get<shell::WindowManagerModel>();
}

void InputEnabledModel::SetIsEnabled(bool value) {
    if (value == isEnabled) {
        return;
    }
    // Stored before the event is raised, so a handler that reads IsEnabled sees the new value.
    isEnabled = value;
    if (value) {
        InputEnabled.Invoke(*this);
    } else {
        InputDisabled.Invoke(*this);
    }
}

bool InputEnabledModel::OverlayWindowOpened() const {
    const bool windowStacked = WindowManagerModel && WindowManagerModel->Count() > 0;
    return windowStacked || IsOverlayWindowOpened.Value();
}

}  // namespace baize::table
