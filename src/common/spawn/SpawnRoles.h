#pragma once

namespace baize::engine {
class ObjectTemplate;
class SceneObject;
}  // namespace baize::engine

namespace baize::common {

// Components that must have their dependencies as soon as their object is spawned.
class IForceInject {
public:
    virtual ~IForceInject() = default;
};

// Sits on a placeholder next to its spawner and configures the object the spawner produced.
class IInitializer {
public:
    virtual ~IInitializer() = default;
    virtual int InitializeOrder() const = 0;
    virtual void Initialize(engine::SceneObject& spawnedObject) = 0;
};

// A selector on a placeholder: before anything spawns, chooses or clears the template that the
// placeholder's spawner will produce.
class IBeforSpawner {
public:
    virtual ~IBeforSpawner() = default;
    virtual void Apply() = 0;
};

// Produces an object in the place of its placeholder.
class ISpawn {
public:
    virtual ~ISpawn() = default;
    virtual void Spawn() = 0;
    // The object produced; null before.
    virtual engine::SceneObject* CreatedInstance() const = 0;
    virtual const engine::ObjectTemplate* TemplateToInstantiate() const = 0;
    virtual void SetTemplateToInstantiate(const engine::ObjectTemplate* objectTemplate) = 0;
};

// Components that a DynamicBinder registers in a context.
class IBindable {
public:
    virtual ~IBindable() = default;
};

}  // namespace baize::common
