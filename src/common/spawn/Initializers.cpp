/*
 * Transfers components between objects by cloning each and destroying its original.
 */
#include "common/spawn/Initializers.h"

#include "engine/scene/Scene.h"

namespace baize::common {

void RecreateBehavioursInitializer::Initialize(engine::SceneObject& spawnedObject) {
    for (auto& ref : behaviours) {
        engine::Component* original = ref.Get();
        if (!original) {
            continue;
        }
        // The clone comes first because it reads the original, which the next step destroys at
        // once.
        spawnedObject.AddComponent(original->Clone());
        original->GetScene().DestroyImmediate(*original);
    }
}

}  // namespace baize::common
