/*
 * Reports the cue ball's place on two paths that meet in SendPosition: the throttled one in Update
 * during a drag, and an immediate one when the drag flag drops. Both require the local turn,
 * because TableService also writes that flag while following the opponent.
 */
#include "table/match/UpdateWhiteBallController.h"

#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "table/match/TableService.h"
#include "table/models/DragModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/StateInTable.h"
#include "table/models/TableModel.h"
#include "table/physics/BallModel.h"
#include "table/physics/PhysicsEngine.h"

namespace baize::table {

void UpdateWhiteBallController::Inject(inject::Injector& injector) {
    TableModel = injector.Get<table::TableModel>();
    TableService = injector.Get<table::TableService>();
    InputEnabledModel = injector.Get<table::InputEnabledModel>();
    StateInTable = injector.Get<table::StateInTable>();
    DragModel = injector.Get<table::DragModel>();
    PhysicsEngine = injector.Get<table::PhysicsEngine>();
}

void UpdateWhiteBallController::OnStart() {
    if (!DragModel) {
        return;
    }
    // A newly allowed drag starts with a full delay, so its first frame does not send.
    connections_.Add(DragModel->CanDrag.ValueChanged.Subscribe([this] {
        if (DragModel->CanDrag.Value()) {
            delay = delayTime;
        }
    }));
    connections_.Add(DragModel->IsBallBeingDragged.ValueChanged.Subscribe([this] {
        // The final place of the ball once it is let go.
        if (!DragModel->IsBallBeingDragged.Value() && TableModel->IsMyTurn()) {
            SendPosition();
        }
    }));
}

void UpdateWhiteBallController::Update() {
    if (!DragModel || !TableModel->IsMyTurn() || !DragModel->IsBallBeingDragged.Value()) {
        return;
    }
    // Sends on every expired delay, even if the ball rests.
    if (SendDue()) {
        SendPosition();
    }
}

// Looks for ball 0 and skips null entries. A cue ball without a raw position sends nothing; the
// warning is for a list without ball 0.
void UpdateWhiteBallController::SendPosition() {
    for (const auto& ball : PhysicsEngine->Balls) {
        if (ball && ball->Id == 0) {
            if (const auto& raw = ball->RawPosition()) {
                TableService->SendBallPosition(*raw);
            }
            return;
        }
    }
    engine::Log::Warning("Table: no cue ball to report");
}

void UpdateWhiteBallController::OnEnd() {
    connections_.Clear();
}

}  // namespace baize::table
