/*
 * Puts the table models into the dragging state. Inject must run first, since Execute uses the
 * models without null checks.
 */
#include "table/hand/StartBallMoveCommand.h"

#include "inject/Injector.h"
#include "table/models/DragModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/StateInTable.h"

namespace baize::table {

void StartBallMoveCommand::Inject(inject::Injector& injector) {
    InputEnabledModel = injector.Get<table::InputEnabledModel>();
    DragModel = injector.Get<table::DragModel>();
    StateInTable = injector.Get<table::StateInTable>();
}

void StartBallMoveCommand::Execute() {
    InputEnabledModel->SetIsEnabled(false);
    DragModel->DisplayIndicator.SetValue(false);
    DragModel->IsBallBeingDragged.SetValue(true);
    // Written last, so whatever the three writes above trigger still reads the previous
    // TableState.
    StateInTable->TableState = TableStates::Drag;
}

}  // namespace baize::table
