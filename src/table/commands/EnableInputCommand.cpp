/*
 * Sets the input flag to true only when the turn and the table state both allow it. A refused
 * request leaves the flag as it was, because nothing here writes false.
 */
#include "table/commands/EnableInputCommand.h"

#include "inject/Injector.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/StateInTable.h"
#include "table/models/TableModel.h"

namespace baize::table {

void EnableInputCommand::Inject(inject::Injector& injector) {
    InputEnabledModel = injector.Get<table::InputEnabledModel>();
    TableModel = injector.Get<table::TableModel>();
    StateInTable = injector.Get<table::StateInTable>();
}

void EnableInputCommand::Execute() {
    if (TableModel->IsMyTurn() && StateInTable->TableState != TableStates::Simulation) {
        InputEnabledModel->SetIsEnabled(true);
    }
}

}  // namespace baize::table
