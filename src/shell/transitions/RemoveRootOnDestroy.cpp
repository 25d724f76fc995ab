/*
 * Destroys the hierarchy's root when this component is destroyed, unless the root is already on
 * its way out.
 */
#include "shell/transitions/RemoveRootOnDestroy.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace baize::shell {

void RemoveRootOnDestroy::OnDestroy() {
    engine::SceneObject& root = Object().Root();
    if (!root.IsBeingDestroyed()) {
        GetScene().Destroy(root);
    }
}

}  // namespace baize::shell
