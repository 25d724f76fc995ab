/*
 * Polls the pointer on each Update and turns changes in the hit test into enter and leave calls.
 * PointerOver gives the current answer, over_ holds the last one reported, and Notify runs when
 * the two differ, so enters and leaves alternate. OnDisable ends an open hover the same way.
 */
#include "engine/world/ColliderHover.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Input.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"

namespace baize::engine {

bool ColliderHover::PointerOver() const {
    const SceneObject& object = Object();
    const int layer = object.Layer();
    if (layer < 0 || layer > 31) {
        return false;
    }
    const Vector2 pointer = Input::MousePosition();
    const auto cameras = Camera::AllCameras(object.GetScene());
    // Walks the camera list from its end. The first camera that draws the layer and holds the
    // pointer decides: a miss there returns false without trying the remaining cameras.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        const Camera& camera = **it;
        const RectF r = camera.PixelRect();
        if ((camera.CullingMask() & LayerBit(layer)) == 0 || pointer.x < r.x || pointer.y < r.y ||
            pointer.x > r.x + r.width || pointer.y > r.y + r.height) {
            continue;
        }
        const Vector3 world = camera.ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
        for (Collider2D* collider : object.GetComponents<Collider2D>()) {
            if (collider->IsActiveAndEnabled() && collider->OverlapPoint({world.x, world.y})) {
                return true;
            }
        }
        return false;
    }
    return false;
}

void ColliderHover::Notify(bool enter) {
    for (IColliderPointerHandler* handler : Object().GetComponents<IColliderPointerHandler>()) {
        // Caught per handler, so one that throws does not keep the rest from hearing the event.
        try {
            if (enter) {
                handler->OnPointerEnterCollider();
            } else {
                handler->OnPointerExitCollider();
            }
        } catch (const std::exception& e) {
            Log::Error("Exception in a pointer handler on ", Object().Name(), ": ", e.what());
        }
    }
}

void ColliderHover::Update() {
    const bool over = PointerOver();
    if (over != over_) {
        // Stored before Notify, so a handler that reads IsOver sees the new state.
        over_ = over;
        Notify(over);
    }
}

void ColliderHover::OnDisable() {
    if (over_) {
        over_ = false;
        Notify(false);
    }
}

}  // namespace baize::engine
