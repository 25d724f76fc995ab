#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"

namespace baize::table {

class PlayerInformationModel;

// On an avatar spawner: marks which model is the local player's and hands the spawned avatar's
// pieces the side this spawner shows.
class PlayerInformationModelSelector
    : public engine::Cloneable<PlayerInformationModelSelector, common::InjectedBehaviour>,
      public common::IInitializer {
public:
    PlayerInformationModelSelector() = default;
    PlayerInformationModelSelector(const PlayerInformationModelSelector& other)
        : Cloneable(other), initializeOrder(other.initializeOrder), isPlayer(other.isPlayer) {}

    void Inject(inject::Injector& injector) override;
    int InitializeOrder() const override { return initializeOrder; }
    void Initialize(engine::SceneObject& spawnedObject) override;

    std::shared_ptr<PlayerInformationModel> PlayerAvatarModel;
    std::shared_ptr<PlayerInformationModel> OpponentAvatarModel;
    int initializeOrder = 0;
    bool isPlayer = false;
};

}  // namespace baize::table
