#pragma once

namespace baize::table {

// The phase of the table's shot cycle.
enum class TableStates {
    Move = 0,          // aiming; input may be allowed
    CueAnimation = 1,  // the strike is computed and the cue animation runs
    Simulation = 2,    // balls are moving; stepped every frame
    Drag = 3,          // a ball in hand is being dragged
};

// Written by the shot-cycle commands, polled every frame by its readers (no change event).
class StateInTable {
public:
    TableStates TableState = TableStates::Move;
};

}  // namespace baize::table
