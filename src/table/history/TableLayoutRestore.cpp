/*
 * Applies one layout string before and after the per-ball moves, handling the balls on the table
 * first and those under it second.
 */
#include "table/history/TableLayoutRestore.h"

#include "table/physics/BallModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void RestoreLayout(PhysicsEngine& physics, MoveBallToTableSignal* toTable,
                   MoveBallToRailSignal* toRail, const std::string& layout) {
    physics.SetBallPositions(layout);
    // A copy, so a listener that changes physics.Balls during a dispatch does not disturb the
    // loops.
    const auto balls = physics.Balls;
    for (const auto& ball : balls) {
        if (ball && !ball->IsUnderTable() && toTable) {
            toTable->Dispatch(ball);
        }
    }
    for (const auto& ball : balls) {
        if (ball && ball->IsUnderTable() && toRail) {
            toRail->Dispatch(ball);
        }
    }
    physics.SetBallPositions(layout);
}

}  // namespace baize::table
