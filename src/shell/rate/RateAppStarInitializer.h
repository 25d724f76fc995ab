#pragma once

#include "common/spawn/SpawnRoles.h"
#include "engine/scene/Component.h"

namespace baize::shell {

// Gives the star spawned from its placeholder the rating it stands for.
class RateAppStarInitializer : public engine::Cloneable<RateAppStarInitializer>,
                               public common::IInitializer {
public:
    int rateValue = 0;
    int initializeOrder = 0;

    int InitializeOrder() const override { return initializeOrder; }
    void Initialize(engine::SceneObject& spawnedObject) override;
};

// Sets the spawned object's rectangle offsets from its parent's edges: left and bottom from the
// lower-left corner, right and top inwards from the upper-right corner.
class SnookerChangeRectLayoutInitializer
    : public engine::Cloneable<SnookerChangeRectLayoutInitializer>,
      public common::IInitializer {
public:
    float Left = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;
    float Bottom = 0.0f;
    int initializeOrder = 0;

    int InitializeOrder() const override { return initializeOrder; }
    void Initialize(engine::SceneObject& spawnedObject) override;
};

}  // namespace baize::shell
