#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Event.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class Camera;
class Collider2D;
class SceneObject;
}  // namespace baize::engine

namespace baize::table {

class InputEnabledModel;

// Pointer presses and releases on one ball's collider, seen through the table camera. Runs
// whether or not table input is on (the drag has its own gate) but never under a window.
class InputController : public engine::Cloneable<InputController, common::InjectedBehaviour>,
                        public common::IPoolableBehaviour {
public:
    InputController() = default;
    InputController(const InputController& other)
        : Cloneable(other), myCollider(other.myCollider) {}

    engine::Ref<engine::Collider2D> myCollider;
    std::shared_ptr<table::InputEnabledModel> InputEnabledModel;
    engine::Ref<engine::SceneObject> CameraObject;

    engine::Event<InputController&> Pressed;
    engine::Event<InputController&> Released;
    engine::Event<InputController&> ReleasedOutside;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

    bool IsPressed() const { return isPressed; }

    void StartAfterPool() override;
    void OnReturnToPool() override {}

protected:
    void OnStart() override;
    void Update() override;

private:
    void CacheCamera();
    bool Contains(engine::Camera& camera) const;

    engine::Ref<engine::Camera> camera;
    bool isPressed = false;
};

}  // namespace baize::table
