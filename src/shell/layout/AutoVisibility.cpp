/*
 * Checks the rectangle's world corners against the visible area each frame and switches the listed
 * objects when the answer differs from EnabledState.
 */
#include "shell/layout/AutoVisibility.h"

#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/UiGeometry.h"

namespace baize::shell {

void AutoVisibility::Start() {
    myTransfrom = engine::Ref<engine::SceneObject>(Object());
}

// myTransfrom is not remapped because Start takes it from the component's own object.
void AutoVisibility::RemapReferences(const engine::ReferenceMap& map) {
    for (auto& component : ToDisable) {
        map.Remap(component);
    }
}

void AutoVisibility::Update() {
    engine::SceneObject* rect = myTransfrom.Get();
    if (!rect || !rect->HasRectLayout()) {
        return;
    }
    engine::Vector3 world[4];
    engine::UiGeometry::GetWorldCorners(*rect, world);
    for (int i = 0; i < 4; ++i) {
        corners[i] = world[i];
    }
    const auto inside = [this](const engine::Vector3& p) {
        return VisibleArea.Contains({p.x, p.y});
    };
    // The top corners do not count: once the bottom edge has left the area, the objects are
    // hidden.
    const bool visible = inside(corners[0]) || inside(corners[3]);
    if (visible == EnabledState) {
        return;
    }
    for (auto& component : ToDisable) {
        if (engine::Component* c = component.Get()) {
            c->Object().SetActive(visible);
        }
    }
    // EnabledState begins as true, so the listed objects are taken to start active and the first
    // check touches them only if the rectangle is out of view.
    EnabledState = visible;
}

}  // namespace baize::shell
