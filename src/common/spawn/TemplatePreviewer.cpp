/*
 * Clears away template previews when the component is created or disabled.
 */
#include "common/spawn/TemplatePreviewer.h"

#include "engine/scene/Scene.h"

namespace baize::common {

void TemplatePreviewer::OnCreate() {
    if (engine::SceneObject* stale = Object().FindChild("Preview")) {
        GetScene().DestroyImmediate(*stale);
    }
    // Also covers a preview held by reference that is not a child named "Preview".
    RemovePreview();
}

void TemplatePreviewer::RemovePreview() {
    if (engine::SceneObject* p = preview.Get()) {
        GetScene().DestroyImmediate(*p);
    }
    preview.Reset();
}

}  // namespace baize::common
