/*
 * Advances the physics simulation from the frame update. Both injected objects must be present and
 * the table state must be Simulation, otherwise the frame leaves the engine alone.
 */
#include "table/physics/SimulationUpdater.h"

#include "inject/Injector.h"
#include "table/models/StateInTable.h"
#include "table/physics/PhysicsEngine.h"

namespace baize::table {

void SimulationUpdater::Inject(inject::Injector& injector) {
    PhysicsEngine = injector.Get<table::PhysicsEngine>();
    StateInTable = injector.Get<table::StateInTable>();
}

void SimulationUpdater::Update() {
    if (PhysicsEngine && StateInTable && StateInTable->TableState == TableStates::Simulation) {
        PhysicsEngine->SimulateStep(-1);
    }
}

}  // namespace baize::table
