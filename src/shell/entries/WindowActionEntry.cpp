/*
 * Connects a derived entry's OnPress to the button at start and disconnects it at the end.
 */
#include "shell/entries/WindowActionEntry.h"

#include "engine/ui/Selectable.h"

namespace baize::shell {

void WindowActionEntry::OnStart() {
    if (auto* button = GetComponent<engine::Button>()) {
        *press_ = button->AddOnClick([this] { OnPress(); });
    }
}

void WindowActionEntry::OnEnd() {
    press_->Disconnect();
}

}  // namespace baize::shell
