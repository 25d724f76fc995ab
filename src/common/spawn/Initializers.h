#pragma once

#include <vector>

#include "common/spawn/SpawnRoles.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"

namespace baize::common {

// Names a content root that views read; initializers may point it at a spawned object.
class GetContent : public engine::Cloneable<GetContent> {
public:
    engine::Ref<engine::SceneObject> Content;

    void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(Content); }
};

// Moves configured components from the placeholder onto the spawned object: each listed
// component is copied (all of its settings) onto the spawned object and then destroyed.
class RecreateBehavioursInitializer : public engine::Cloneable<RecreateBehavioursInitializer>,
                                      public IInitializer {
public:
    std::vector<engine::Ref<engine::Component>> behaviours;
    int initializeOrder = 0;

    int InitializeOrder() const override { return initializeOrder; }
    void Initialize(engine::SceneObject& spawnedObject) override;
    void RemapReferences(const engine::ReferenceMap& map) override {
        for (auto& b : behaviours) {
            map.Remap(b);
        }
    }
};

// Points a GetContent elsewhere at the spawned object instead of the placeholder.
class ChangeReferenceAfterCreateTemplate
    : public engine::Cloneable<ChangeReferenceAfterCreateTemplate>,
      public IInitializer {
public:
    engine::Ref<GetContent> Content;
    int initializeOrder = 0;

    int InitializeOrder() const override { return initializeOrder; }
    void Initialize(engine::SceneObject& spawnedObject) override {
        if (GetContent* content = Content.Get()) {
            content->Content = engine::Ref<engine::SceneObject>(spawnedObject);
        }
    }
    void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(Content); }
};

}  // namespace baize::common
