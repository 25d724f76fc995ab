/*
 * Turns templates into live, injected objects. InstantiateWithSubTemplates copies a template into
 * the scene and passes the copy to InjectAndSpawnSubTemplates, which prepares the tree, runs its
 * spawners and calls itself on what they produce. The remaining helpers refresh dependencies, bind
 * components, copy layouts and search or visit a tree. No state is kept between calls; the caller
 * supplies the injector.
 */
#include "common/spawn/SceneObjectHelper.h"

#include <stdexcept>
#include <string>

#include "common/spawn/DynamicBinder.h"
#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/template/ObjectTemplate.h"
#include "inject/Injector.h"

namespace baize::common {
namespace {

// The role interfaces do not derive from Component, so the dynamic_cast crosses over to the
// component side of the same object; a role that is no component is skipped.
template <class Role>
void InjectAll(const std::vector<Role*>& roles, inject::Injector& injector) {
    for (Role* role : roles) {
        if (auto* component = dynamic_cast<engine::Component*>(role)) {
            InjectComponent(*component, injector);
        }
    }
}

}  // namespace

engine::SceneObject& SceneObjectHelper::InstantiateWithSubTemplates(
    const engine::ObjectTemplate& objectTemplate, inject::Injector& injector) {
    engine::Scene& scene = objectTemplate.Root().GetScene().GetEngine().GetScene();
    engine::SceneObject& instance = scene.Instantiate(objectTemplate);
    InjectAndSpawnSubTemplates(instance, injector);
    return instance;
}

void SceneObjectHelper::InjectAndSpawnSubTemplates(engine::SceneObject& object,
                                                   inject::Injector& injector) {
    engine::Ref<engine::SceneObject> root(object);
    InjectForceComponent(object, injector);
    // Initializers only receive their dependencies here. Their Initialize runs later, inside
    // Spawn, and by then the injection must have happened.
    InjectAll(object.GetComponentsInChildren<IInitializer>(true), injector);
    // Every selector of the tree runs before any spawner of it.
    for (IBeforSpawner* selector : object.GetComponentsInChildren<IBeforSpawner>(true)) {
        if (auto* component = dynamic_cast<engine::Component*>(selector)) {
            InjectComponent(*component, injector);
        }
        selector->Apply();
    }
    // Taken once: what the spawners produce is covered by the recursion.
    std::vector<engine::Ref<engine::Component>> spawners;
    for (ISpawn* spawn : object.GetComponentsInChildren<ISpawn>(true)) {
        if (auto* component = dynamic_cast<engine::Component*>(spawn)) {
            spawners.emplace_back(*component);
        }
    }
    // A Spawn can destroy a component that is still waiting in this list, for instance through
    // RecreateBehavioursInitializer. That is why the list holds Refs: a null Get makes the cast
    // null too, and the entry is skipped.
    for (auto& ref : spawners) {
        engine::Component* component = ref.Get();
        auto* spawn = dynamic_cast<ISpawn*>(component);
        if (!spawn) {
            continue;
        }
        InjectComponent(*component, injector);
        spawn->Spawn();
        // Goes depth-first: if the first spawner produces a tree with a spawner of its own, that
        // inner one runs here, before the second spawner of the outer tree. A spawner without a
        // template leaves nothing to descend into.
        if (engine::SceneObject* created = spawn->CreatedInstance()) {
            InjectAndSpawnSubTemplates(*created, injector);
        }
    }
}

void SceneObjectHelper::InjectForceComponent(engine::SceneObject& object,
                                             inject::Injector& injector) {
    InjectAll(object.GetComponentsInChildren<IForceInject>(false), injector);
}

// Only injects: no selector is applied and nothing is spawned, so it can be repeated on an
// instance whose placeholders have already been processed.
void SceneObjectHelper::Reinject(engine::SceneObject& object, inject::Injector& injector) {
    for (InjectedBehaviour* behaviour : object.GetComponents<InjectedBehaviour>()) {
        behaviour->InjectWith(injector);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        Reinject(object.Child(i), injector);
    }
}

void SceneObjectHelper::BindInstances(engine::SceneObject& object) {
    for (DynamicBinder* binder : object.GetComponentsInChildren<DynamicBinder>(false)) {
        binder->AutoBind();
    }
}

void SceneObjectHelper::CloneRectLayout(const engine::SceneObject& source,
                                        engine::SceneObject& target) {
    if (!source.HasRectLayout() || !target.HasRectLayout()) {
        return;
    }
    const engine::RectLayout& from = source.Layout();
    engine::RectLayout& to = target.Layout();
    to.anchoredPosition = from.anchoredPosition;
    to.sizeDelta = from.sizeDelta;
    to.pivot = from.pivot;
    // World angles make the target face as the source does, whatever its parent's rotation. A
    // caller that wants a local rotation has to set it after this call, as TemplateSpawner does.
    target.SetEulerAngles(source.EulerAngles());
    to.anchorMax = from.anchorMax;
    to.anchorMin = from.anchorMin;
    to.SetOffsetMin(from.OffsetMin());
    to.SetOffsetMax(from.OffsetMax());
}

engine::SceneObject& SceneObjectHelper::FindInChildren(engine::SceneObject& object,
                                                       std::string_view name) {
    engine::SceneObject* found = nullptr;
    std::function<bool(engine::SceneObject&)> visit = [&](engine::SceneObject& o) {
        // The starting object is exempt, so it can match by name even while inactive. An inactive
        // descendant is dropped together with everything below it.
        if (&o != &object && !o.ActiveInHierarchy()) {
            return false;
        }
        if (o.Name() == name) {
            found = &o;
            return true;
        }
        for (size_t i = 0; i < o.ChildCount(); ++i) {
            if (visit(o.Child(i))) {
                return true;
            }
        }
        return false;
    };
    if (!visit(object)) {
        throw std::out_of_range("No object named " + std::string(name) + " under " + object.Name());
    }
    // visit returns true only after setting found, so the pointer is not null here.
    return *found;
}

void SceneObjectHelper::ApplyToHierarchy(engine::SceneObject& object,
                                         const std::function<void(engine::SceneObject&)>& action) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    action(object);
    // The index runs over the live child list, so an action that removes or reorders siblings can
    // make the loop pass one over.
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        ApplyToHierarchy(object.Child(i), action);
    }
}

}  // namespace baize::common
