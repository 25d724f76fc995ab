#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Vector.h"

namespace baize::common {
class SpriteHierarchyTinter;
}
namespace baize::engine {
class SpriteRenderer;
}

namespace baize::shell {

// One sprite running along a path at Speed (units per second), turned so that its `front`
// faces the point it heads for, fading in over the path's first fadeDistance and out over its
// last; it destroys itself at the end.
class FollowLineController : public engine::Cloneable<FollowLineController> {
public:
    engine::Vector3 front = engine::Vector3::Up();
    float fadeDistance = 0.1f;
    float Speed = 1.0f;

    void SetLineToFollow(std::vector<engine::Vector3> points, int firstGoal);
    // Nothing moves with a speed of 0 or less (an error in the log).
    void StartMoving(float initialDistanceTravelled);

    float Alpha() const { return alpha_; }
    float DistanceTravelled() const { return distanceTravelled; }
    int CurrentGoal() const { return currentGoal; }
    float FrontToUpAngle() const { return frontToUpAngle; }

    // Degrees between two directions; 0 when either has no length.
    static float Angle(engine::Vector3 a, engine::Vector3 b);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void MoveOn();
    void TurnTowards(engine::Vector3 point, float seconds);
    void UpdateFade();

    float frontToUpAngle = 0.0f;
    std::vector<engine::Vector3> lineToFollow;
    int currentGoal = 0;
    float distanceTravelled = 0.0f;
    engine::Vector3 previousPosition;
    float lineLength = 0.0f;
    float alpha_ = 1.0f;
    engine::Ref<engine::SpriteRenderer> spriteRenderer_;
    engine::Ref<common::SpriteHierarchyTinter> tinter_;
};

}  // namespace baize::shell
