#pragma once

#include <vector>

#include "engine/scene/Vector.h"

namespace baize::shell {

// A path for followers: points in the local space of the holder's object.
class ILinePointsHolder {
public:
    virtual ~ILinePointsHolder() = default;
    virtual std::vector<engine::Vector3> GetPoints() const = 0;
};

}  // namespace baize::shell
