/*
 * Raises MouseDown when mouse button 0 goes down over the collider. Update turns the pointer
 * position into a world point through the camera found by Inject, then tests that point against
 * the collider.
 */
#include "table/pocket/HitAreaController.h"

#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/Input.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "inject/Injector.h"

namespace baize::table {

void HitAreaController::Inject(inject::Injector& injector) {
    // The camera is looked up with TryGet, and Update does nothing while the reference is empty.
    CameraObject =
        engine::Ref<engine::SceneObject>(injector.TryGet<engine::SceneObject>("Main Camera").get());
}

void HitAreaController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(collider);
}

void HitAreaController::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) {
        return;
    }
    auto* area = collider.Get();
    auto* cameraObject = CameraObject.Get();
    auto* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
    // Disabling the collider is enough to make the area ignore presses, with the component left in
    // place.
    if (!area || !camera || !area->Enabled()) {
        return;
    }
    const engine::Vector2 point = camera->ScreenToWorld2D(engine::Input::MousePosition());
    area->Sync();
    if (area->OverlapPoint({point.x, point.y})) {
        MouseDown->Invoke();
    }
}

}  // namespace baize::table
