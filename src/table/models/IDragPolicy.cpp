/*
 * Decides from the ball alone: online by id 0, in practice by asking the ball's own physics
 * library whether it is out or eliminated.
 */
#include "table/models/IDragPolicy.h"

#include "table/physics/BallModel.h"
#include "table/physics/IPhysicsLibrary.h"

namespace baize::table {

bool MultiplayerDragPolicy::CanBallBeDragged(const BallModel& ballModel) const {
    return ballModel.Id == 0;
}

bool SinglePlayerDragPolicy::CanBallBeDragged(const BallModel& ballModel) const {
    auto& library = ballModel.Library();
    return !library.is_out(ballModel.Id) && !library.is_eliminated(ballModel.Id);
}

}  // namespace baize::table
