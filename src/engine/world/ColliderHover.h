#pragma once

#include "engine/scene/Component.h"

namespace baize::engine {

// Components on an object with a ColliderHover hear the pointer enter and leave the object's
// colliders.
class IColliderPointerHandler {
public:
    virtual ~IColliderPointerHandler() = default;
    virtual void OnPointerEnterCollider() = 0;
    virtual void OnPointerExitCollider() = 0;
};

// Watches the pointer over the 2D colliders of its object. Each frame the pointer's screen
// position becomes a world point through the front-most camera that draws the object's layer and
// whose viewport holds the pointer; entering and leaving the colliders is reported to the
// object's IColliderPointerHandler components. Switching it off while the pointer is over reports
// a leave.
class ColliderHover : public Cloneable<ColliderHover> {
public:
    ColliderHover() = default;
    ColliderHover(const ColliderHover& other) : Cloneable(other) {}

    bool IsOver() const { return over_; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool PointerOver() const;
    void Notify(bool enter);

    bool over_ = false;
};

}  // namespace baize::engine
