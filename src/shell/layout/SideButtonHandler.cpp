/*
 * Looks for the toggle once, at start; if there is none, nothing is subscribed.
 */
#include "shell/layout/SideButtonHandler.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"

namespace baize::shell {

void SideButtonHandler::OnStart() {
    if (auto* toggle = Object().GetComponentInChildren<engine::Toggle>(true)) {
        Connections() +=
            toggle->AddOnValueChanged([this](bool value) { onValueChange->Invoke(value); });
    }
}

// The subscribed lambda uses this object, so it must be disconnected before the object goes.
void SideButtonHandler::OnEnd() {
    Connections().Clear();
}

}  // namespace baize::shell
