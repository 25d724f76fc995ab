#pragma once

#include <string>

namespace baize::table {

// One table state: the cue values of the shot that led to it and the ball layout after it (the
// first state holds the layout at the start).
struct HistoryData {
    double Alpha = 0.0;
    double Angle = 0.0;
    double HitX = 0.0;
    double HitY = 0.0;
    double DesiredX = 0.0;
    double DesiredY = 0.0;
    double Force = 0.0;
    // The physics library's ball-positions text.
    std::string tableDescription;
};

}  // namespace baize::table
