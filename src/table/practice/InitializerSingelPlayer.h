#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"

namespace baize::core {
class TableConnectionModel;
}
namespace baize::engine {
class TweenManager;
}

namespace baize::table {

class PhysicsEngine;
class TableLifetime;
class TableModel;
class TableStartSignal;

// Sets the practice table up before its pieces spawn: the library in training mode for the
// game, the starting layout kept, and the table started on the next frame.
class InitializerSingelPlayer
    : public engine::Cloneable<InitializerSingelPlayer, common::InjectedBehaviour>,
      public common::IBeforSpawner {
public:
    std::shared_ptr<table::PhysicsEngine> PhysicsEngine;
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;
    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<table::TableStartSignal> TableStartSignal;
    std::shared_ptr<engine::TweenManager> Tweens;
    std::shared_ptr<TableLifetime> Lifetime;

    void Inject(inject::Injector& injector) override;
    void Apply() override;
};

}  // namespace baize::table
