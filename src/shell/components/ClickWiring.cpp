/*
 * The button is looked up once, at start, but target and call are read at each click, so a target
 * that has gone makes the click do nothing.
 */
#include "shell/components/ClickWiring.h"

#include "engine/ui/Selectable.h"

namespace baize::shell {

void ClickWiring::Start() {
    auto* button = GetComponent<engine::Button>();
    if (!button) {
        return;
    }
    *click_ = button->AddOnClick([this] {
        if (engine::Component* component = target.Get(); component && call) {
            call(*component);
        }
    });
}

}  // namespace baize::shell
