#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace baize::common {

// Sets its object active or inactive by Active when the object is created.
class SnookerActivator : public engine::Cloneable<SnookerActivator> {
public:
    bool Active = true;

protected:
    void OnCreate() override { Object().SetActive(Active); }
};

}  // namespace baize::common
