/*
 * Walks the tree depth first, each parent before its children, and stops at objects without
 * children.
 */
#include "shell/layout/LayerHelper.h"

#include "engine/scene/SceneObject.h"

namespace baize::shell {

void LayerHelper::SetLayerRecursively(engine::SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        SetLayerRecursively(object.Child(i), layer);
    }
}

}  // namespace baize::shell
