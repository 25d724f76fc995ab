#pragma once

#include "common/spawn/SpawnRoles.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace baize::common {

// A placeholder's spawner: produces its template as a sibling in the placeholder's place and
// removes the placeholder (with its children) 1.0 s later.
class TemplateSpawner : public engine::Cloneable<TemplateSpawner>, public ISpawn {
public:
    static constexpr float kPlaceholderLifetime = 1.0f;

    // Raised with the created object; subscribe in OnCreate, before the walk reaches it.
    engine::NotCloned<engine::Event<engine::SceneObject&>> Spawned;

    void Spawn() override;
    engine::SceneObject* CreatedInstance() const override { return createdInstance_.Get(); }
    const engine::ObjectTemplate* TemplateToInstantiate() const override { return template_; }
    void SetTemplateToInstantiate(const engine::ObjectTemplate* objectTemplate) override {
        template_ = objectTemplate;
    }

private:
    const engine::ObjectTemplate* template_ = nullptr;
    engine::Ref<engine::SceneObject> createdInstance_;
};

// Calls Initialize on the initializers of an object (not of its children) in ascending
// InitializeOrder.
void RunInitializers(engine::SceneObject& placeholder, engine::SceneObject& spawned);

}  // namespace baize::common
