/*
 * Turns one execution into one "timeout" message through the table service, which Inject must have
 * supplied beforehand.
 */
#include "table/match/TimeoutCommand.h"

#include "inject/Injector.h"
#include "table/match/TableService.h"

namespace baize::table {

void TimeoutCommand::Inject(inject::Injector& injector) {
    TableService = injector.Get<table::TableService>();
}

void TimeoutCommand::Execute() {
    TableService->SendTimeout();
}

}  // namespace baize::table
