#pragma once

#include <string>

namespace baize::table {

class MoveBallToRailSignal;
class MoveBallToTableSignal;
class PhysicsEngine;

// Lays a stored ball layout out: the library takes it, every ball on the table is moved back to
// it and every ball under the table to the rail, and the library takes it once more (the moves
// may have touched the balls).
void RestoreLayout(PhysicsEngine& physics, MoveBallToTableSignal* toTable,
                   MoveBallToRailSignal* toRail, const std::string& layout);

}  // namespace baize::table
