#pragma once

#include <memory>
#include <vector>

#include "common/ui/IInputable.h"
#include "common/ui/RaycastedObjectsModel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class Camera;
class Collider2D;
}  // namespace baize::engine

namespace baize::inject {
class Injector;
}

namespace baize::common {

// Turns the primary pointer into IInputable calls for the sprite's collider: down when pressed
// on it (unless an interface element lies in front), drag every frame while held, and up or up
// outside on release.
class SpriteInputHandler : public engine::Cloneable<SpriteInputHandler> {
public:
    void Inject(inject::Injector& injector);
    void SetModel(std::shared_ptr<RaycastedObjectsModel> model) { model_ = std::move(model); }

    void SetCollider(engine::Collider2D* collider);
    // The camera that turns the pointer into world points; without one set, the nearest camera
    // on the object or above it.
    void SetCueListCamera(engine::Camera* camera);
    void SetInputEnabledOn(bool value) { isInputEnabled_ = value; }
    bool IsInputEnabled() const { return isInputEnabled_; }
    bool IsPressed() const { return isPressed_; }

    // Pool hooks: taken from a pool sets it up again; returning does nothing.
    void StartAfterPool() { Setup(); }
    void OnReturnToPool() {}

protected:
    void Start() override { Setup(); }
    void Update() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void Setup();
    bool PointerOverInterface() const;

    engine::Ref<engine::Collider2D> myCollider_;
    engine::Ref<engine::Camera> cueListCamera_;
    std::vector<IInputable*> inputables_;
    bool isPressed_ = false;
    bool isInputEnabled_ = true;
    std::shared_ptr<RaycastedObjectsModel> model_;
};

}  // namespace baize::common
