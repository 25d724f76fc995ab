/*
 * Turns the mouse state into press, drag and release calls on the IInputable components of its
 * object. Setup must run first to collect them and find a camera; Update then maps the pointer
 * into the world each frame and tests it against the collider. isPressed_ links the frames: drags
 * and releases are reported only after a press that began on the collider.
 */
#include "common/ui/SpriteInputHandler.h"

#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/Input.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "inject/Injector.h"

namespace baize::common {

void SpriteInputHandler::Inject(inject::Injector& injector) {
    model_ = injector.Get<RaycastedObjectsModel>();
}

void SpriteInputHandler::SetCollider(engine::Collider2D* collider) {
    myCollider_ = engine::Ref<engine::Collider2D>(collider);
}

void SpriteInputHandler::SetCueListCamera(engine::Camera* camera) {
    cueListCamera_ = engine::Ref<engine::Camera>(camera);
}

void SpriteInputHandler::Setup() {
    // A camera given through SetCueListCamera beforehand is kept; otherwise one is sought on the
    // object and its parents.
    if (!cueListCamera_) {
        cueListCamera_ =
            engine::Ref<engine::Camera>(Object().GetComponentInParent<engine::Camera>(true));
    }
    // The list is taken at this moment, so components added later need another Setup.
    inputables_ = Object().GetComponents<IInputable>();
}

bool SpriteInputHandler::PointerOverInterface() const {
    // Without a model nothing counts as covering the sprite.
    return model_ && model_->IsOverInterface(Object().Position().z);
}

void SpriteInputHandler::Update() {
    engine::Camera* camera = cueListCamera_.Get();
    if (!isInputEnabled_ || !camera) {
        return;
    }
    const engine::Vector2 p = camera->ScreenToWorld2D(engine::Input::MousePosition());
    engine::Collider2D* collider = myCollider_.Get();
    // With no collider this is false, so no press can begin.
    const auto contains = [&] { return collider && collider->OverlapPoint({p.x, p.y}); };
    const auto each = [&](void (IInputable::*call)()) {
        for (IInputable* i : inputables_) {
            (i->*call)();
        }
    };
    if (engine::Input::GetMouseButtonUp(0)) {
        if (isPressed_) {
            // A release counts as inside only when the pointer is on the collider and no interface
            // element is in front of it.
            each(!contains() || PointerOverInterface() ? &IInputable::MouseUpOutside
                                                       : &IInputable::MouseUp);
        }
        isPressed_ = false;
    } else if (!engine::Input::GetMouseButtonDown(0) || PointerOverInterface()) {
        // Reached on frames without a new press, and also when a press lands on the interface; the
        // drag goes on even after the pointer has left the collider.
        if (isPressed_) {
            each(&IInputable::MouseDrag);
        }
    } else if (contains()) {
        each(&IInputable::MouseDown);
        isPressed_ = true;
    }
}

void SpriteInputHandler::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(myCollider_);
    map.Remap(cueListCamera_);
}

}  // namespace baize::common
