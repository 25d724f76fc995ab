#pragma once

#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Event.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class Camera;
class Collider2D;
class SceneObject;
}  // namespace baize::engine

namespace baize::table {

// Tells when the pointer is pressed on its collider, seen through the table's camera.
class HitAreaController : public engine::Cloneable<HitAreaController, common::InjectedBehaviour> {
public:
    HitAreaController() = default;
    HitAreaController(const HitAreaController& other)
        : Cloneable(other), collider(other.collider) {}

    engine::Ref<engine::Collider2D> collider;
    engine::Ref<engine::SceneObject> CameraObject;

    engine::NotCloned<engine::Event<>> MouseDown;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void Update() override;
};

}  // namespace baize::table
