#pragma once

#include <memory>

#include "table/physics/CollisionTypes.h"

namespace baize::table {

class BallModel;

// A ball's contact of one frame. The strength is read from the ball (CollisionImpulse).
struct BallCollisionSignalData {
    std::shared_ptr<BallModel> Ball;
    CollisionTypes CollisionType = CollisionTypes::Ball;
};

}  // namespace baize::table
