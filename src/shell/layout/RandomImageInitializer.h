#pragma once

#include <string>
#include <vector>

#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"

namespace baize::shell {

// Puts one of its sprites, drawn at random, on its own image when it starts and on the image of
// the object its placeholder spawns. An empty list is a template error and sets nothing.
class RandomImageInitializer
    : public engine::Cloneable<RandomImageInitializer, common::InjectedBehaviour>,
      public common::IInitializer {
public:
    std::vector<std::string> randomSprites;
    int initializeOrder = 0;

    int InitializeOrder() const override { return initializeOrder; }
    void Initialize(engine::SceneObject& spawnedObject) override;

protected:
    void OnStart() override;
};

}  // namespace baize::shell
