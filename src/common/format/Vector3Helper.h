#pragma once

#include "engine/scene/Vector.h"

namespace baize::common {

class Vector3Helper {
public:
    // The angle from a to b in degrees, signed by the side of n the turn lies on (0 counts as
    // positive). Zero when either vector is (nearly) zero.
    static float SignedAngleBetween(engine::Vector3 a, engine::Vector3 b, engine::Vector3 n);
};

}  // namespace baize::common
