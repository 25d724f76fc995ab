#pragma once

#include <memory>
#include <vector>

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

// Receives presses on a world sprite's collider (the cue shop's cards and their scroll area).
class IInputable {
public:
    virtual ~IInputable() = default;
    virtual void MouseUp() = 0;
    virtual void MouseUpOutside() = 0;
    virtual void MouseDown() = 0;
    virtual void MouseDrag() = 0;
};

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

// Calls LeftSwipe or RightSwipe when a press is released at least Sensitive pixels to the side.
class SwipeController : public engine::Cloneable<SwipeController>,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
public:
    float Sensitive = 50.0f;
    std::function<void()> LeftSwipe;
    std::function<void()> RightSwipe;

    void OnPointerDown(engine::PointerEventData& data) override { downPosition_ = data.position; }
    void OnPointerUp(engine::PointerEventData& data) override;

private:
    engine::Vector2 downPosition_;
};

// Sets its object active or inactive by Active when the object is created.
class SnookerActivator : public engine::Cloneable<SnookerActivator> {
public:
    bool Active = true;

protected:
    void OnCreate() override { Object().SetActive(Active); }
};

}  // namespace baize::common
