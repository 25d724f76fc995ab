/*
 * Writes -1 into the table model's targeted ball: no ball has that number, since 0 is the cue
 * ball.
 */
#include "table/commands/HideHelpIconNextBallCommand.h"

#include "inject/Injector.h"
#include "table/models/TableModel.h"

namespace baize::table {

void HideHelpIconNextBallCommand::Inject(inject::Injector& injector) {
    TableModel = injector.Get<table::TableModel>();
}

void HideHelpIconNextBallCommand::Execute() {
    TableModel->TargetedBall.SetValue(-1);
}

}  // namespace baize::table
