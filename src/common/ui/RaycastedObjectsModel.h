#pragma once

#include <vector>

#include "engine/ui/EventInterfaces.h"

namespace baize::common {

// The interface elements under the pointer, front-most first, replaced every frame by the
// EventSystemHelper; empty until its first frame.
class RaycastedObjectsModel {
public:
    std::vector<engine::RaycastResult> RaycastedObjects;

    // Whether the front-most element lies in front of a world z (nearer the camera).
    bool IsOverInterface(float worldZ) const {
        return !RaycastedObjects.empty() && RaycastedObjects.front().worldPosition.z < worldZ;
    }
};

}  // namespace baize::common
