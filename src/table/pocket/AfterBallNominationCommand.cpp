/*
 * Records a nominated ball index in the table model, then dispatches it as a SelectBall answer;
 * SetPayload must supply the index before Execute.
 */
#include "table/pocket/AfterBallNominationCommand.h"

#include "inject/Injector.h"
#include "table/models/TableModel.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void AfterBallNominationCommand::Inject(inject::Injector& injector) {
    TableModel = injector.Get<table::TableModel>();
    AnsweredSignal = injector.Get<table::AnsweredSignal>();
}

void AfterBallNominationCommand::Execute() {
    TableModel->LastSelectedBall = index_;
    AnsweredSignal->Dispatch(GameLogicAnswers::SelectBall, index_);
}

}  // namespace baize::table
