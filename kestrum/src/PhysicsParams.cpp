/*
 * Starts from the header's defaults and, for table types 1 and 3, overrides the ball, cue and
 * impulse values.
 */
#include "PhysicsParams.h"

namespace kestrum {

PhysicsParams DefaultParams(int tableType) {
    PhysicsParams p;
    if (tableType == 1 || tableType == 3) {
        p.ballRadius = 0.02625;
        p.ballMass = 0.1406;
        p.cueMass = 0.5;
        p.cueSpeedPerForce = 10.7;
        p.impulseScale = 0.1406 * 8.0;
    } else {
        p.impulseScale = 0.17 * 8.0;
    }
    return p;
}

}  // namespace kestrum
