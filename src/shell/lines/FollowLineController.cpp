/*
 * Movement is a chain of tweens, one per leg: MoveOn starts a linear tween to the current goal,
 * and its completion advances the goal and calls MoveOn again until the index runs off the path.
 * SetLineToFollow has to come before StartMoving, which measures the path and reads the goal.
 * Movement updates go through UpdateFade, which adds up the distance covered and derives the
 * opacity from it. Turning runs in a separate tween that lasts as long as the leg.
 */
#include "shell/lines/FollowLineController.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/ui/HierarchyTinter.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/world/SpriteRenderer.h"

namespace baize::shell {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kMinLengthProduct = 1e-15f;

}  // namespace

float FollowLineController::Angle(engine::Vector3 a, engine::Vector3 b) {
    const float product = std::sqrt(Dot(a, a) * Dot(b, b));
    if (product < kMinLengthProduct) {
        return 0.0f;
    }
    // Rounding can carry the ratio for two parallel vectors just past 1, where acos gives NaN,
    // hence the clamp.
    return std::acos(std::clamp(Dot(a, b) / product, -1.0f, 1.0f)) * kDegreesPerRadian;
}

void FollowLineController::OnCreate() {
    // Measured once here, so a later change to front does not alter the turns.
    frontToUpAngle = Angle(front, engine::Vector3::Up());
    spriteRenderer_ = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    tinter_ =
        engine::Ref<common::SpriteHierarchyTinter>(GetComponent<common::SpriteHierarchyTinter>());
}

void FollowLineController::SetLineToFollow(std::vector<engine::Vector3> points, int firstGoal) {
    lineToFollow = std::move(points);
    currentGoal = firstGoal;
}

void FollowLineController::StartMoving(float initialDistanceTravelled) {
    // Written as a negation so that NaN is refused too; MoveOn divides by this value.
    if (!(Speed > 0.0f)) {
        engine::Log::Error("FollowLineController on ", Object().Name(),
                           ": the speed must be above 0, nothing moves");
        return;
    }
    lineLength = 0.0f;
    for (std::size_t i = 1; i < lineToFollow.size(); ++i) {
        lineLength += Distance(lineToFollow[i - 1], lineToFollow[i]);
    }
    distanceTravelled = initialDistanceTravelled;
    // Starting from the present position makes the first UpdateFade add nothing to the initial
    // distance.
    previousPosition = Object().LocalPosition();
    UpdateFade();
    if (currentGoal >= 0 && static_cast<std::size_t>(currentGoal) < lineToFollow.size()) {
        TurnTowards(lineToFollow[static_cast<std::size_t>(currentGoal)], 0.0f);
    }
    MoveOn();
}

void FollowLineController::MoveOn() {
    auto& tweens = GetEngine().Tweens();
    // An empty path ends here on the first call, as does an index past the last point.
    if (currentGoal < 0 || static_cast<std::size_t>(currentGoal) >= lineToFollow.size()) {
        tweens.KillByTarget(this);
        GetScene().Destroy(Object());
        return;
    }
    const engine::Vector3 goal = lineToFollow[static_cast<std::size_t>(currentGoal)];
    // Time follows from length, so the speed is the same on long and short legs: 3 units at Speed
    // 1.5 take 2 seconds.
    const float seconds = Distance(Object().LocalPosition(), goal) / Speed;
    TurnTowards(goal, seconds);
    engine::SceneObject* object = &Object();
    tweens
        .To<engine::Vector3>([object] { return object->LocalPosition(); },
                             [object](engine::Vector3 p) { object->SetLocalPosition(p); }, goal,
                             seconds)
        .SetEase(engine::Ease::Linear)
        .SetTarget(this, Watch())
        .OnUpdate([this] { UpdateFade(); })
        .OnComplete([this] {
            ++currentGoal;
            MoveOn();
        });
}

void FollowLineController::TurnTowards(engine::Vector3 point, float seconds) {
    engine::SceneObject& object = Object();
    const engine::Vector3 toPoint = point - object.LocalPosition();
    const engine::Vector3 up = object.Rotation() * engine::Vector3::Up();
    const float product = std::sqrt(Dot(toPoint, toPoint) * Dot(up, up));
    const float angle = (product < kMinLengthProduct ? 0.0f : Angle(toPoint, up)) - frontToUpAngle;
    const engine::Vector3 axis = Cross(up, toPoint);
    if (axis.Length() < 1e-9f) {
        return;  // no axis to turn about: already in line with the point
    }
    auto rotate = [&object, axis](float degrees) {
        object.SetLocalRotation(object.LocalRotation() *
                                engine::Quaternion::AngleAxis(degrees, axis));
    };
    if (seconds <= 0.0f) {
        rotate(angle);
        return;
    }
    // Holds the degrees already applied, so each step adds only the difference to whatever
    // rotation the object has by then: tween values of 10 and then 25 turn it by 10 and then 15.
    auto done = std::make_shared<float>(0.0f);
    engine::SceneObject* target = &object;
    GetEngine()
        .Tweens()
        .To<float>([] { return 0.0f; },
                   [target, axis, done](float value) {
                       target->SetLocalRotation(target->LocalRotation() *
                                                engine::Quaternion::AngleAxis(value - *done, axis));
                       *done = value;
                   },
                   angle, seconds)
        .SetOwner(Watch());
}

void FollowLineController::UpdateFade() {
    const engine::Vector3 position = Object().LocalPosition();
    distanceTravelled += Distance(previousPosition, position);
    previousPosition = position;
    const float d = distanceTravelled;
    const float length = lineLength;
    // With a fadeDistance of 0.1 and a length of 1, d = 0.05 and d = 0.95 both give an alpha of
    // about 0.5. The fade-in test comes first, so it decides where the two ranges overlap on a
    // short path.
    if (d < fadeDistance) {
        alpha_ = d / fadeDistance;
    } else if (d > length - d) {
        alpha_ = (length - d) / fadeDistance;
    } else {
        alpha_ = 1.0f;
    }
    const engine::Color color{1.0f, 1.0f, 1.0f, alpha_};
    if (auto* tinter = tinter_.Get()) {
        tinter->SetBaseColor(color);
    } else if (auto* renderer = spriteRenderer_.Get()) {
        renderer->SetColor(color);
    }
}

void FollowLineController::OnDestroy() {
    // The movement tween's callbacks hold this pointer, so they must not outlive the component.
    GetEngine().Tweens().KillByTarget(this);
}

}  // namespace baize::shell
