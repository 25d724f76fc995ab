#pragma once

namespace baize::table {

// Carried by the ball-selection overlay: a press on it belongs to the selection, not to aiming.
class ISelectBallMarker {
public:
    virtual ~ISelectBallMarker() = default;
};

}  // namespace baize::table
