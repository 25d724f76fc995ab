/*
 * Takes the ball logic from the physics engine and hands it to the table service for sending.
 */
#include "table/match/MultiplayerStopBallMoveCommand.h"

#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "table/match/TableService.h"
#include "table/physics/PhysicsEngine.h"

namespace baize::table {

void MultiplayerStopBallMoveCommand::Inject(inject::Injector& injector) {
    PhysicsEngine = injector.Get<table::PhysicsEngine>();
    TableService = injector.Get<table::TableService>();
}

void MultiplayerStopBallMoveCommand::Execute() {
    auto logic = PhysicsEngine->GetBallLogic();
    // Without a result there is nothing to dereference, so the command logs the error and sends
    // nothing for this stop.
    if (!logic) {
        engine::Log::Error("Table: the physics library gave no ball logic; none sent");
        return;
    }
    TableService->SendBallLogic(*logic);
}

}  // namespace baize::table
