/*
 * Dispatches the injected signal each time it executes; Inject has to run first, since Execute
 * dereferences the pointer directly.
 */
#include "table/match/AfterBallsPositionUpdateCommand.h"

#include "inject/Injector.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void AfterBallsPositionUpdateCommand::Inject(inject::Injector& injector) {
    Reset = injector.Get<ResetSignal>();
}

void AfterBallsPositionUpdateCommand::Execute() {
    Reset->Dispatch();
}

}  // namespace baize::table
