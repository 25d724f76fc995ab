#pragma once

namespace baize::table {

// What a ball touched during one frame of the simulation.
enum class CollisionTypes {
    Ball = 0,
    Band = 1,  // a cushion
    Pocket = 2,
};

}  // namespace baize::table
