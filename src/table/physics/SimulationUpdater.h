#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Component.h"

namespace baize::table {

class PhysicsEngine;
class StateInTable;

// Steps the table's simulation once per frame while the table is in the Simulation state.
class SimulationUpdater : public engine::Cloneable<SimulationUpdater, common::InjectedBehaviour> {
public:
    void Inject(inject::Injector& injector) override;

    std::shared_ptr<table::PhysicsEngine> PhysicsEngine;
    std::shared_ptr<table::StateInTable> StateInTable;

protected:
    void Update() override;
};

}  // namespace baize::table
