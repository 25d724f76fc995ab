/*
 * Moves its object's ScrollRect to the top once at start; without one it does nothing.
 */
#include "shell/settings/SettingsScrollList.h"

#include "engine/ui/ScrollRect.h"

namespace baize::shell {

void SettingsScrollList::Start() {
    if (auto* scroll = GetComponent<engine::ScrollRect>()) {
        scroll->SetNormalizedPosition({1.0f, 1.0f});
    }
}

}  // namespace baize::shell
