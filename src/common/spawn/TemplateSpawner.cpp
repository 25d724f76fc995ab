/*
 * Puts an instance of a template where a placeholder stands. Spawn copies name, parent, position
 * in the child order and layout, lets the initializers configure the instance, and only then
 * announces it through Spawned.
 */
#include "common/spawn/TemplateSpawner.h"

#include <algorithm>

#include "common/spawn/SceneObjectHelper.h"
#include "engine/scene/Scene.h"
#include "engine/template/ObjectTemplate.h"

namespace baize::common {

void RunInitializers(engine::SceneObject& placeholder, engine::SceneObject& spawned) {
    auto initializers = placeholder.GetComponents<IInitializer>();
    // The stable sort keeps component order among equals: A, B, C with orders 1, 0, 1 run as B, A,
    // C.
    std::stable_sort(initializers.begin(), initializers.end(),
                     [](IInitializer* a, IInitializer* b) {
                         return a->InitializeOrder() < b->InitializeOrder();
                     });
    for (IInitializer* initializer : initializers) {
        initializer->Initialize(spawned);
    }
}

void TemplateSpawner::Spawn() {
    engine::SceneObject& placeholder = Object();
    engine::Scene& scene = placeholder.GetScene();
    if (template_ && !createdInstance_) {
        engine::SceneObject& instance = scene.Instantiate(*template_);
        createdInstance_ = engine::Ref<engine::SceneObject>(instance);
        instance.SetName(placeholder.Name());
        instance.SetParent(placeholder.Parent(), false);
        instance.SetSiblingIndex(placeholder.SiblingIndex());
        SceneObjectHelper::CloneRectLayout(placeholder, instance);
        // Written after CloneRectLayout so that the placeholder's local values have the last word.
        instance.SetLocalPosition(placeholder.LocalPosition());
        instance.SetLocalRotation(placeholder.LocalRotation());
        instance.SetLocalScale(placeholder.LocalScale());
        RunInitializers(placeholder, instance);
        Spawned->Invoke(instance);
    }
    // Scheduled even when nothing was created. The delay keeps this component alive for the walk,
    // which reads CreatedInstance after Spawn returns.
    scene.Destroy(placeholder, kPlaceholderLifetime);
}

}  // namespace baize::common
