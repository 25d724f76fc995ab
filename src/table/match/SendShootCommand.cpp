/*
 * Hands the strike text set as payload to the table service; without a payload it logs an error,
 * so no empty shot reaches the server.
 */
#include "table/match/SendShootCommand.h"

#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "table/match/TableService.h"

namespace baize::table {

void SendShootCommand::Inject(inject::Injector& injector) {
    TableService = injector.Get<table::TableService>();
}

void SendShootCommand::Execute() {
    if (!StrikeParams) {
        engine::Log::Error("Table: the physics library gave no strike; no shot sent");
        return;
    }
    TableService->SendShoot(*StrikeParams);
}

}  // namespace baize::table
