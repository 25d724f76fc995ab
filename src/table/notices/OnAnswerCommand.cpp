/*
 * Execute passes the stored group, cast to an int, and the answer to TableService, so Inject must
 * run first.
 */
#include "table/notices/OnAnswerCommand.h"

#include "inject/Injector.h"
#include "table/match/TableService.h"

namespace baize::table {

void OnAnswerCommand::Inject(inject::Injector& injector) {
    TableService = injector.Get<table::TableService>();
}

void OnAnswerCommand::Execute() {
    TableService->SendAnswer(static_cast<int>(group_), answer_);
}

}  // namespace baize::table
