#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Vector.h"

namespace baize::engine {
class ObjectTemplate;
}

namespace baize::shell {

// Emits followers along the path of the ILinePointsHolder on its object: when it starts, one
// at every multiple of the spacing strictly before the path's end, each already on its way;
// then a new one at the start every spacing / speed seconds of real time while it exists.
class GroupFollowLineController : public engine::Cloneable<GroupFollowLineController> {
public:
    static constexpr float kMinDistance = 0.1f;
    static constexpr float kMaxDistance = 100.0f;
    static constexpr float kMaxSpeed = 100.0f;

    const engine::ObjectTemplate* followingObjectTemplate = nullptr;
    float distanceBetweenObjects = 0.1f;
    float speed = 1.0f;

    const std::vector<engine::Vector3>& Line() const { return line; }

protected:
    void Start() override;

private:
    void Create(engine::Vector3 at, int goal, float travelled);
    void ScheduleNext();
    float Spacing() const;

    std::vector<engine::Vector3> line;
    float beginningToLastObjectDistance = 0.0f;
    float currentLimit = 0.0f;
    float distanceToLastSection = 0.0f;
};

}  // namespace baize::shell
