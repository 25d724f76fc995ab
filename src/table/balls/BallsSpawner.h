#pragma once

#include <memory>
#include <vector>

#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"
#include "core/types/GameTypes.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"

namespace baize::common {
class PoolGlobal;
}
namespace baize::core {
class TableConnectionModel;
}
namespace baize::engine {
class ObjectTemplate;
}

namespace baize::table {

class BallsCollection;
class IPrepareBall;
class PhysicsEngine;

// The ball container: when it starts it takes one pooled view per ball of the physics engine
// (the cue ball named "White"), dresses the object balls for the game and scales itself from
// table units into scene units; when destroyed it returns the views to their pools.
class BallsSpawner : public engine::Cloneable<BallsSpawner, common::InjectedBehaviour>,
                     public common::IBindable {
public:
    static constexpr const char* kCueBallName = "White";
    static constexpr double kSnookerScale = 6.958;
    static constexpr double kPoolScale = 6.7;

    const engine::ObjectTemplate* ballTemplate = nullptr;
    const engine::ObjectTemplate* cueBallTemplate = nullptr;

    std::shared_ptr<inject::Injector> Injector;
    std::shared_ptr<table::PhysicsEngine> PhysicsEngine;
    std::shared_ptr<BallsCollection> AllBalls;
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;
    std::shared_ptr<IPrepareBall> PrepareBall;
    engine::Ref<common::PoolGlobal> GlobalPool;

    void Inject(inject::Injector& injector) override;

    // The container's uniform scale: k / world scale in single precision, k by game family.
    static float ContainerScale(core::RealGameTypes game, double worldScale);

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    void Spawn();
};

}  // namespace baize::table
