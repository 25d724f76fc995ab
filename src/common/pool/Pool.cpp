/*
 * Keeps idle objects on a stack: CreateObject and ReturnPooledObject push, GetOrCreateObject pops.
 * GetPooledObject hands an object over at once and puts off its start hooks, so the caller can set
 * it up first. Template and Injector must be set before the first object is created, as
 * PoolGlobal::CreatePool does.
 */
#include "common/pool/Pool.h"

#include <algorithm>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/SceneObjectHelper.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace baize::common {

// Spreads the cost over frames: a baseCount of 3 creates one object in each of three frames.
engine::Routine Pool::CreateRoutine() {
    for (int i = 0; i < baseCount; ++i) {
        CreateObject();
        co_await engine::NextFrame{};
    }
}

engine::SceneObject& Pool::CreateObject() {
    engine::SceneObject& instance =
        SceneObjectHelper::InstantiateWithSubTemplates(*Template, *Injector);
    instance.SetParent(pooledObjectsHolder.Get(), true);
    // New objects enter the stack even when one is wanted at once; GetOrCreateObject then pops it
    // from there.
    pooledObjects.emplace_back(instance);
    return instance;
}

engine::SceneObject& Pool::GetOrCreateObject() {
    // Instances destroyed while idle are skipped.
    while (!pooledObjects.empty() && !pooledObjects.back()) {
        pooledObjects.pop_back();
    }
    if (pooledObjects.empty()) {
        CreateObject();
    }
    engine::SceneObject& instance = *pooledObjects.back();
    pooledObjects.pop_back();
    return instance;
}

engine::SceneObject& Pool::GetPooledObject(std::function<void(engine::SceneObject&)> onStart) {
    engine::SceneObject& instance = GetOrCreateObject();
    // The object may be destroyed before the delayed call runs, so a Ref is captured and checked
    // there.
    engine::Ref<engine::SceneObject> ref(instance);
    GetEngine()
        .Tweens()
        .DelayedCall(
            0.0f,
            [ref, onStart = std::move(onStart)] {
                engine::SceneObject* object = ref.Get();
                if (!object) {
                    return;
                }
                // onStart goes first, so StartAfterPool can rely on what it set.
                if (onStart) {
                    onStart(*object);
                }
                for (auto* poolable : object->GetComponentsInChildren<IPoolableBehaviour>(true)) {
                    poolable->StartAfterPool();
                }
            },
            true)
        .SetOwner(Watch());
    return instance;
}

void Pool::ReturnPooledObject(engine::SceneObject* instance) {
    if (!instance || !pooledObjectsHolder) {
        return;
    }
    // An object on the stack twice would be handed to two takers at once.
    const bool idle = std::any_of(pooledObjects.begin(), pooledObjects.end(),
                                  [instance](const auto& r) { return r.Get() == instance; });
    if (idle) {
        engine::Log::Warning("Pooled object ", instance->Name(), " returned twice");
        return;
    }
    for (auto* poolable : instance->GetComponentsInChildren<IPoolableBehaviour>(true)) {
        poolable->OnReturnToPool();
    }
    pooledObjects.emplace_back(*instance);
    instance->SetParent(pooledObjectsHolder.Get(), true);
}

}  // namespace baize::common
