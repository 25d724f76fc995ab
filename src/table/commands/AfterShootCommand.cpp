/*
 * Takes the table from aiming to simulation after a shot. Execute first resets the cue and
 * power-up values, then closes dragging and input, and only then changes the table state and
 * starts the physics. Anything that needs the shot's force, spin or angle must have read it before
 * Execute runs.
 */
#include "table/commands/AfterShootCommand.h"

#include "inject/Injector.h"
#include "table/models/CueModel.h"
#include "table/models/DragModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/PowerUpModel.h"
#include "table/models/StateInTable.h"
#include "table/physics/PhysicsEngine.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void AfterShootCommand::Inject(inject::Injector& injector) {
    MoveEnd = injector.Get<MoveEndSignal>();
    StateInTable = injector.Get<table::StateInTable>();
    InputEnabledModel = injector.Get<table::InputEnabledModel>();
    CueModel = injector.Get<table::CueModel>();
    PhysicsEngine = injector.Get<table::PhysicsEngine>();
    DragModel = injector.Get<table::DragModel>();
    PowerUpModel = injector.Get<table::PowerUpModel>();
}

void AfterShootCommand::Execute() {
    CueModel->DesiredX.SetValue(0.0);
    CueModel->DesiredY.SetValue(0.0);
    CueModel->Force.SetValue(0.0);
    CueModel->SetAngle(0.0);
    // A power-up lasts one shot.
    PowerUpModel->LaserSightActive.SetValue(false);
    PowerUpModel->MegaspinActive.SetValue(false);
    PowerUpModel->PowerShotActive.SetValue(false);
    DragModel->CanDrag.SetValue(false);
    DragModel->DisplayIndicator.SetValue(false);
    InputEnabledModel->SetIsEnabled(false);
    // The state changes before the engine starts, so code run by StartSimulation already finds the
    // table simulating.
    StateInTable->TableState = TableStates::Simulation;
    PhysicsEngine->StartSimulation();
    // Dispatched last, so listeners see the cleared values and a started simulation.
    MoveEnd->Dispatch();
}

}  // namespace baize::table
