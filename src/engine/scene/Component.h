#pragma once

#include <memory>
#include <string>

#include "engine/event/Connection.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Lifetime.h"
#include "engine/scene/NotCloned.h"

namespace baize::engine {

class Engine;
class ReferenceMap;
class Scene;
class SceneObject;

// Base of everything attached to a scene object. Hooks run on the main thread:
// OnCreate (once, the first time the object is live and active), OnEnable / OnDisable,
// Start (once, before the first Update), Update (each frame while active and enabled),
// OnDestroy (if OnCreate ran), and the application hooks. An exception escaping a hook is
// logged and goes no further.
class Component {
public:
    Component() = default;
    // A copy is a fresh, detached component with the same settings (see Clone).
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // A detached copy for cloning trees; implement with Cloneable<Derived> below.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // After a tree was cloned: points references into the copied tree at their copies.
    virtual void RemapReferences(const ReferenceMap& map);

    SceneObject& Object() const { return *object_; }
    Scene& GetScene() const;
    Engine& GetEngine() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool Started() const { return started_; }

    LifetimeWatch Watch() const { return lifetime_.Watch(); }

    // Routines started here stop when this component is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Connections that live exactly as long as this component (cleared after OnDestroy).
    ConnectionSet& Connections() { return connections_; }

    template <class T>
    T* GetComponent() const;

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class Scene;
    friend class RoutineScheduler;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool destroying_ = false;
    int ownedRoutines_ = 0;
    ConnectionSet connections_;
    Lifetime lifetime_;
};

// Implements Clone() through Derived's copy constructor:
//   class Spinner : public Cloneable<Spinner> { ... };
//   class Window : public Cloneable<Window, InjectedBehaviour> { ... };
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace baize::engine

#include "engine/scene/SceneObject.h"

namespace baize::engine {
template <class T>
T* Component::GetComponent() const {
    return object_ ? object_->GetComponent<T>() : nullptr;
}
}  // namespace baize::engine
