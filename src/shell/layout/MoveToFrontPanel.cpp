/*
 * Reorders on each enabling, so the panel enabled last lies on top.
 */
#include "shell/layout/MoveToFrontPanel.h"

#include "engine/scene/SceneObject.h"

namespace baize::shell {

void MoveToFrontPanel::OnEnable() {
    Object().SetAsLastSibling();
}

}  // namespace baize::shell
