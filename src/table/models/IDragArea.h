#pragma once

#include "engine/scene/Vector.h"

namespace baize::table {

// A ball-in-hand placing area (implemented by the table's area component).
class IDragArea {
public:
    virtual ~IDragArea() = default;

    virtual bool IsWithinDropableArea(engine::Vector3 position) const = 0;
    // Where the way from `destination` back to the area's pivot enters the area; `currentPos`
    // when it never does.
    virtual engine::Vector3 GetMinimumValidPosition(engine::Vector3 currentPos,
                                                    engine::Vector3 destination) const = 0;
};

}  // namespace baize::table
