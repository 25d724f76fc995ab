/*
 * Each command sets the engine's multi-touch switch outright, so repeating one changes nothing
 * further.
 */
#include "shell/flow/MultitouchCommands.h"

#include "engine/ui/Input.h"

namespace baize::shell {

void DisableMultitouchCommand::Execute() {
    engine::Input::SetMultiTouchEnabled(false);
}

void EnableMultitouchCommand::Execute() {
    engine::Input::SetMultiTouchEnabled(true);
}

}  // namespace baize::shell
