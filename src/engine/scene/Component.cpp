/*
 * Connects a component to its object, scene and engine. Switching it on or off runs the scene's
 * create, enable and disable steps, while its routines go to the engine's scheduler with the
 * component as owner. The getters and routine calls reach out through object_, so they need an
 * attached object; SetEnabled and IsActiveAndEnabled accept a null one.
 */
#include "engine/scene/Component.h"

#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"

namespace baize::engine {

Component::~Component() = default;

void Component::RemapReferences(const ReferenceMap& /*map*/) {}

Scene& Component::GetScene() const {
    return object_->GetScene();
}

Engine& Component::GetEngine() const {
    return object_->GetScene().GetEngine();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (!object_ || destroying_) {
        return;
    }
    Scene& scene = object_->GetScene();
    if (enabled) {
        if (object_->ActiveInHierarchy()) {
            if (!created_) {
                scene.RunCreate(*this);
            }
            // Tested again because creation may have disabled the component or deactivated its
            // object.
            if (enabled_ && !enabledCalled_ && object_->ActiveInHierarchy()) {
                scene.RunEnable(*this);
            }
        }
    } else if (enabledCalled_) {
        scene.RunDisable(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return object_ && enabled_ && object_->ActiveInHierarchy() && !destroying_;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return GetEngine().Routines().Start(std::move(routine), *this);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    GetEngine().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    GetEngine().Routines().StopOwnedBy(*this);
}

}  // namespace baize::engine
