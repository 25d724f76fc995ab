#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"

namespace baize::engine {
class ObjectTemplate;
}

namespace baize::common {

// Idle instances of one template, reused instead of instantiated again. No upper limit: an
// empty pool creates one more instance when asked.
class Pool : public engine::Cloneable<Pool, InjectedBehaviour> {
public:
    // Idle instances, last in first out.
    std::vector<engine::Ref<engine::SceneObject>> pooledObjects;
    std::shared_ptr<inject::Injector> Injector;
    engine::Ref<engine::SceneObject> pooledObjectsHolder;
    int baseCount = 0;
    const engine::ObjectTemplate* Template = nullptr;

    // baseCount times: one new instance, then a frame.
    engine::Routine CreateRoutine();
    // A new instance (injected, placeholders spawned) kept idle under the holder.
    engine::SceneObject& CreateObject();
    engine::SceneObject& GetOrCreateObject();
    // Takes an instance now; on the next frame calls onStart with it and then StartAfterPool
    // on its poolable components (inactive ones included).
    engine::SceneObject& GetPooledObject(std::function<void(engine::SceneObject&)> onStart = {});
    // OnReturnToPool hooks, back on the stack, moved under the holder. Nothing without an
    // instance or a holder; an instance already idle is not pushed twice.
    void ReturnPooledObject(engine::SceneObject* instance);

    void RemapReferences(const engine::ReferenceMap& map) override {
        map.Remap(pooledObjectsHolder);
    }
};

}  // namespace baize::common
