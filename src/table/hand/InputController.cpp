/*
 * Polls the left mouse button in Update and tests the pointer against myCollider through a cached
 * camera. A press on the collider raises Pressed and sets isPressed; the next button-up raises
 * Released or ReleasedOutside, depending on where the pointer is. Without a camera neither is
 * handled.
 */
#include "table/hand/InputController.h"

#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/Input.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "inject/Injector.h"
#include "table/models/InputEnabledModel.h"

namespace baize::table {

void InputController::Inject(inject::Injector& injector) {
    InputEnabledModel = injector.Get<table::InputEnabledModel>();
    CameraObject =
        engine::Ref<engine::SceneObject>(injector.TryGet<engine::SceneObject>("Main Camera").get());
}

void InputController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(myCollider);
}

void InputController::CacheCamera() {
    engine::SceneObject* cameraObject = CameraObject.Get();
    camera = engine::Ref<engine::Camera>(cameraObject ? cameraObject->GetComponent<engine::Camera>()
                                                      : nullptr);
}

void InputController::OnStart() {
    // Objects that are not pooled still find their camera.
    if (!camera) {
        CacheCamera();
    }
}

void InputController::StartAfterPool() {
    // Looked up again on each start from the pool, so a reused object does not keep a camera from
    // its earlier use.
    CacheCamera();
}

bool InputController::Contains(engine::Camera& cam) const {
    engine::Collider2D* collider = myCollider.Get();
    if (!collider) {
        return false;
    }
    const engine::Vector2 point = cam.ScreenToWorld2D(engine::Input::MousePosition());
    // Brings the collider up to date with its object, which may have moved since the last physics
    // step, before the point is tested.
    collider->Sync();
    return collider->OverlapPoint({point.x, point.y});
}

void InputController::Update() {
    if (InputEnabledModel && InputEnabledModel->OverlayWindowOpened()) {
        return;
    }
    engine::Camera* cam = camera.Get();
    if (engine::Input::GetMouseButtonUp(0) && cam) {
        // Only a press that began on this collider gets a release event, so letting go here after
        // pressing elsewhere raises nothing.
        if (isPressed) {
            if (Contains(*cam)) {
                Released.Invoke(*this);
            } else {
                ReleasedOutside.Invoke(*this);
            }
        }
        isPressed = false;
    } else if (engine::Input::GetMouseButtonDown(0) && cam) {
        if (Contains(*cam)) {
            // Handlers run before the flag is set, so IsPressed() is still false inside them.
            Pressed.Invoke(*this);
            isPressed = true;
        }
    }
}

}  // namespace baize::table
