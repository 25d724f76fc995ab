#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/SceneObject.h"

namespace baize::engine {
class ObjectTemplate;
}
namespace baize::inject {
class Injector;
}

namespace baize::common {

// Making templates live: instantiation with injection and the spawning of placeholders.
// Main thread only; everything completes within the call.
class SceneObjectHelper {
public:
    // Instantiates the template at the top level of its engine's scene, then runs
    // InjectAndSpawnSubTemplates on the copy. The standard way to create any template.
    static engine::SceneObject& InstantiateWithSubTemplates(
        const engine::ObjectTemplate& objectTemplate, inject::Injector& injector);
    // The spawning walk on an existing object: force-inject components, then initializers
    // (injected only), then selectors (injected, applied), then each spawner (injected,
    // spawned, and the walk again on what it produced). Exceptions reach the caller.
    static void InjectAndSpawnSubTemplates(engine::SceneObject& object, inject::Injector& injector);
    // Injects every IForceInject component of the active part of the tree.
    static void InjectForceComponent(engine::SceneObject& object, inject::Injector& injector);
    // Injects every InjectedBehaviour of the object, then of each child, inactive ones included.
    static void Reinject(engine::SceneObject& object, inject::Injector& injector);
    // AutoBind on every DynamicBinder of the object and its active descendants.
    static void BindInstances(engine::SceneObject& object);
    // With a rectangle layout on both: anchored position, size delta, pivot, rotation (world
    // Euler angles), anchors, offsets. Otherwise nothing.
    static void CloneRectLayout(const engine::SceneObject& source, engine::SceneObject& target);
    // The first among the object and its active descendants (depth-first, the object first)
    // named exactly so; std::out_of_range when there is none.
    static engine::SceneObject& FindInChildren(engine::SceneObject& object, std::string_view name);
    // The action for the object and each active descendant.
    static void ApplyToHierarchy(engine::SceneObject& object,
                                 const std::function<void(engine::SceneObject&)>& action);
    // The action for each component of type T on the active part of the tree.
    template <class T>
    static void ApplyToHierarchy(engine::SceneObject& object,
                                 const std::function<void(T&)>& action) {
        for (T* component : object.GetComponentsInChildren<T>(false)) {
            action(*component);
        }
    }
};

}  // namespace baize::common
