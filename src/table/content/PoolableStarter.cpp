/*
 * Lists the poolable components under the object in Start and calls StartAfterPool on them from a
 * delayed call of zero seconds.
 */
#include "table/content/PoolableStarter.h"

#include <vector>

#include "common/pool/IPoolableBehaviour.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace baize::table {

namespace {

// The interface pointer is cast across to Component because that is what a Ref is built from here;
// an implementer that is not a component is left out.
std::vector<engine::Ref<engine::Component>> PoolablesOf(engine::SceneObject& object) {
    std::vector<engine::Ref<engine::Component>> out;
    for (auto* poolable : object.GetComponentsInChildren<common::IPoolableBehaviour>(true)) {
        if (auto* component = dynamic_cast<engine::Component*>(poolable)) {
            out.emplace_back(*component);
        }
    }
    return out;
}

}  // namespace

void PoolableStarter::Start() {
    // Taken now, before the ball container fills itself from its pools.
    auto poolables = PoolablesOf(Object());
    GetEngine()
        .Tweens()
        .DelayedCall(
            0.0f,
            [this, poolables] {
                for (const auto& ref : poolables) {
                    // A null from Get passes through dynamic_cast as null, so this one test also
                    // skips components that are gone.
                    if (auto* poolable = dynamic_cast<common::IPoolableBehaviour*>(ref.Get())) {
                        poolable->StartAfterPool();
                    }
                }
            })
        .SetOwner(Watch());
}

}  // namespace baize::table
