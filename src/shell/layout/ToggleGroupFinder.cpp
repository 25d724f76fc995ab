/*
 * Searches once, at start, so the object must already be under its group; if none is found, the
 * toggle's group is unchanged.
 */
#include "shell/layout/ToggleGroupFinder.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"

namespace baize::shell {

void ToggleGroupFinder::OnStart() {
    auto* toggle = GetComponent<engine::Toggle>();
    if (!toggle) {
        return;
    }
    if (auto* group = Object().GetComponentInParent<engine::ToggleGroup>()) {
        toggle->SetGroup(group);
    }
}

}  // namespace baize::shell
