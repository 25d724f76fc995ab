/*
 * When a turn starts, raises the signal that closes the windows, provided the turn is the local
 * player's and the table is not between games.
 */
#include "table/match/CloseAllWindowsOnMyTurnCommand.h"

#include "core/signals/WindowSignals.h"
#include "inject/Injector.h"
#include "table/models/TableModel.h"

namespace baize::table {

void CloseAllWindowsOnMyTurnCommand::Inject(inject::Injector& injector) {
    TableModel = injector.Get<table::TableModel>();
    CloseAllWindows = injector.Get<core::CloseAllWindowsSignal>();
}

void CloseAllWindowsOnMyTurnCommand::Execute() {
    if (TableModel->IsMyTurn() && !TableModel->IsBetweenGames.Value()) {
        CloseAllWindows->Dispatch();
    }
}

}  // namespace baize::table
