// Tweens of scene objects' transforms and rectangle layouts.
#include <cmath>
#include <memory>
#include <numbers>
#include <random>

#include "engine/scene/SceneObject.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/TweenManager.h"

namespace baize::engine {
namespace {

// Moves the local position through a prepared list of offsets, spread evenly over the progress.
// Apply needs at least two offsets, because it reads a pair and subtracts 2 from the size;
// ShakePosition passes three or more.
class ShakeDriver final : public detail::TweenDriver {
public:
    ShakeDriver(SceneObject* object, std::vector<Vector3> offsets)
        : object_(object), offsets_(std::move(offsets)) {}
    // Taken when the tween begins, not when it is created, so movement during the delay is
    // respected.
    void Startup() override { start_ = object_->LocalPosition(); }
    void Apply(float eased) override {
        const float u = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(offsets_.size() - 1);
        // With 5 offsets, progress 0.6 gives u = 2.4, so offsets 2 and 3 are blended at 0.4. The
        // cap makes progress 1 land on the last offset with f = 1.
        const size_t i = std::min(static_cast<size_t>(u), offsets_.size() - 2);
        const float f = u - static_cast<float>(i);
        object_->SetLocalPosition(start_ + TweenLerp(offsets_[i], offsets_[i + 1], f));
    }

private:
    SceneObject* object_;
    std::vector<Vector3> offsets_;
    Vector3 start_;
};

// Moves the world position along a smooth curve through the waypoints, beginning wherever the
// object is when the tween starts.
class PathDriver final : public detail::TweenDriver {
public:
    PathDriver(SceneObject* object, std::vector<Vector3> waypoints)
        : object_(object), waypoints_(std::move(waypoints)) {}
    // The curve can only be built here, since its first point is the object's position at this
    // moment. Apply uses path_ without a check, so this has to run first.
    void Startup() override {
        std::vector<Vector3> points{object_->Position()};
        points.insert(points.end(), waypoints_.begin(), waypoints_.end());
        path_ = std::make_unique<CatmullRomPath>(std::move(points));
    }
    void Apply(float eased) override { object_->SetPosition(path_->Evaluate(eased)); }

private:
    SceneObject* object_;
    std::vector<Vector3> waypoints_;
    std::unique_ptr<CatmullRomPath> path_;
};

// Moves the world position along straight lines between the waypoints. Progress is measured in
// distance, so a longer segment takes proportionally more of the time.
class LinearPathDriver final : public detail::TweenDriver {
public:
    LinearPathDriver(SceneObject* object, std::vector<Vector3> waypoints)
        : object_(object), waypoints_(std::move(waypoints)) {}
    void Startup() override {
        points_.assign(1, object_->Position());
        points_.insert(points_.end(), waypoints_.begin(), waypoints_.end());
        // lengths_[i] is the distance from the start to point i, so both lists have the same size.
        lengths_.assign(1, 0.0f);
        for (size_t i = 1; i < points_.size(); ++i) {
            lengths_.push_back(lengths_.back() + Distance(points_[i], points_[i - 1]));
        }
    }
    void Apply(float eased) override {
        const float total = lengths_.back();
        // With no waypoints, or all of them at the starting position, there is no distance to
        // divide; the object is put on the last point.
        if (points_.size() < 2 || total <= 0.0f) {
            object_->SetPosition(points_.back());
            return;
        }
        const float at = std::clamp(eased, 0.0f, 1.0f) * total;
        size_t i = 1;
        // Finds the segment that holds the distance. With lengths 0, 3, 10 and a distance of 5, i
        // stops at 2 and f is 2 / 7.
        while (i + 1 < points_.size() && lengths_[i] < at) {
            ++i;
        }
        const float segment = lengths_[i] - lengths_[i - 1];
        // A segment between two equal points has no length, so its end is taken.
        const float f = segment > 0.0f ? (at - lengths_[i - 1]) / segment : 1.0f;
        object_->SetPosition(TweenLerp(points_[i - 1], points_[i], std::clamp(f, 0.0f, 1.0f)));
    }

private:
    SceneObject* object_;
    std::vector<Vector3> waypoints_;
    std::vector<Vector3> points_;
    std::vector<float> lengths_;
};

// Adds the progress made since the last frame as a world rotation, so the turns accumulate
// across restarts instead of jumping back.
class SpinDriver final : public detail::TweenDriver {
public:
    SpinDriver(SceneObject* object, Vector3 degrees) : object_(object), degrees_(degrees) {}
    void Startup() override { last_ = 0.0f; }
    void Apply(float eased) override {
        // Progress that falls back means a new cycle began: from 0.9 to 0.1 the step is 0.1 + 0.1
        // = 0.2, the rest of the old cycle plus the start of the new one.
        const float step = eased >= last_ ? eased - last_ : eased + (1.0f - last_);
        last_ = eased;
        if (step != 0.0f) {
            // Turning the current rotation, not a stored one, keeps changes that other code makes
            // between frames.
            object_->SetRotation(Quaternion::Euler(degrees_ * step) * object_->Rotation());
        }
    }

private:
    SceneObject* object_;
    Vector3 degrees_;
    float last_ = 0.0f;
};

}  // namespace

// One coordinate of a position moves; the others keep what they have each frame.
template <auto Get, auto Set, float Vector3::*Axis>
Tween TweenManager::MoveAxis(SceneObject& object, float to, float duration) {
    return To(
        object, [](SceneObject& o) { return (o.*Get)().*Axis; },
        [](SceneObject& o, float v) {
            // Reading the position afresh lets MoveX and MoveY run on the same object at once.
            Vector3 p = (o.*Get)();
            p.*Axis = v;
            (o.*Set)(p);
        },
        to, duration);
}

Tween TweenManager::Move(SceneObject& object, Vector3 to, float duration) {
    return To(object, &SceneObject::Position, &SceneObject::SetPosition, to, duration);
}

Tween TweenManager::MoveX(SceneObject& object, float x, float duration) {
    return MoveAxis<&SceneObject::Position, &SceneObject::SetPosition, &Vector3::x>(object, x,
                                                                                    duration);
}

Tween TweenManager::MoveY(SceneObject& object, float y, float duration) {
    return MoveAxis<&SceneObject::Position, &SceneObject::SetPosition, &Vector3::y>(object, y,
                                                                                    duration);
}

Tween TweenManager::MoveLocal(SceneObject& object, Vector3 to, float duration) {
    return To(object, &SceneObject::LocalPosition, &SceneObject::SetLocalPosition, to, duration);
}

Tween TweenManager::MoveLocalX(SceneObject& object, float x, float duration) {
    return MoveAxis<&SceneObject::LocalPosition, &SceneObject::SetLocalPosition, &Vector3::x>(
        object, x, duration);
}

Tween TweenManager::MoveLocalY(SceneObject& object, float y, float duration) {
    return MoveAxis<&SceneObject::LocalPosition, &SceneObject::SetLocalPosition, &Vector3::y>(
        object, y, duration);
}

Tween TweenManager::MoveAnchored(SceneObject& object, Vector2 to, float duration) {
    // The getter and setter both go through Layout(), so the layout is added before the tween is
    // made.
    object.AddRectLayout();
    return To(
        object, [](SceneObject& o) { return o.Layout().anchoredPosition; },
        [](SceneObject& o, Vector2 v) { o.Layout().anchoredPosition = v; }, to, duration);
}

Tween TweenManager::MoveAnchoredX(SceneObject& object, float x, float duration) {
    object.AddRectLayout();
    return To(
        object, [](SceneObject& o) { return o.Layout().anchoredPosition.x; },
        [](SceneObject& o, float v) { o.Layout().anchoredPosition.x = v; }, x, duration);
}

Tween TweenManager::MoveAnchoredY(SceneObject& object, float y, float duration) {
    object.AddRectLayout();
    return To(
        object, [](SceneObject& o) { return o.Layout().anchoredPosition.y; },
        [](SceneObject& o, float v) { o.Layout().anchoredPosition.y = v; }, y, duration);
}

Tween TweenManager::ScaleTo(SceneObject& object, Vector3 to, float duration) {
    return To(object, &SceneObject::LocalScale, &SceneObject::SetLocalScale, to, duration);
}

Tween TweenManager::ScaleTo(SceneObject& object, float uniform, float duration) {
    return ScaleTo(object, Vector3{uniform, uniform, uniform}, duration);
}

// The target is an orientation, not an amount of turning: 360 degrees ends where 0 does.
// RotateLocalAxis and SpinWorld can make full turns.
Tween TweenManager::Rotate(SceneObject& object, Vector3 euler, float duration) {
    return To(object, &SceneObject::Rotation, &SceneObject::SetRotation, Quaternion::Euler(euler),
              duration);
}

Tween TweenManager::RotateLocal(SceneObject& object, Vector3 euler, float duration) {
    return To(object, &SceneObject::LocalRotation, &SceneObject::SetLocalRotation,
              Quaternion::Euler(euler), duration);
}

// Tweens an angle from 0 to degrees instead of blending two orientations, so 720 makes two whole
// turns about the axis.
Tween TweenManager::RotateLocalAxis(SceneObject& object, Vector3 axis, float degrees,
                                    float duration) {
    SceneObject* o = &object;
    // Shared because the getter stores the starting rotation and the setter, a separate closure,
    // reads it on each change.
    auto start = std::make_shared<Quaternion>();
    Tween tween = To<float>(
        [o, start] {
            *start = o->LocalRotation();
            return 0.0f;
        },
        [o, start, axis](float angle) {
            // The angle is applied to the starting rotation, not the current one, so rounding does
            // not build up from frame to frame.
            o->SetLocalRotation(*start * Quaternion::AngleAxis(angle, axis));
        },
        degrees, duration);
    // The closures hold a plain pointer to the object; its lifetime watch ends the tween once the
    // object is gone.
    return tween.SetTarget(o, object.Watch());
}

// Works out the whole shake in advance as a list of offsets for ShakeDriver. The first and last
// are zero, so the object leaves from its starting position and returns to it.
Tween TweenManager::ShakePosition(SceneObject& object, float duration, Vector3 strength,
                                  int vibrato, float randomness, bool fadeOut) {
    constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
    // vibrato counts shakes per second: 10 over 0.5 s makes 5. The minimum of 2 leaves at least
    // one offset between the two zero ends.
    const int shakes = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
    std::uniform_real_distribution<float> spread(-randomness, randomness);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> start(0.0f, 360.0f);
    std::vector<Vector3> offsets{Vector3{}};
    float angle = start(random_);
    for (int i = 0; i < shakes - 1; ++i) {
        // With 5 shakes the four middle offsets are scaled by 0.8, 0.6, 0.4 and 0.2, and the
        // closing zero completes the fade.
        const float fade =
            fadeOut ? static_cast<float>(shakes - 1 - i) / static_cast<float>(shakes) : 1.0f;
        offsets.push_back(Vector3{std::cos(angle * kDegToRad) * strength.x,
                                  std::sin(angle * kDegToRad) * strength.y,
                                  unit(random_) * strength.z} *
                          fade);
        // Each shake goes to roughly the opposite side. A randomness of 30 turns the direction by
        // 150 to 210 degrees; 0 keeps the shake on one line.
        angle += 180.0f + spread(random_);
    }
    offsets.push_back(Vector3{});
    Tween tween = CreateTween(std::make_unique<ShakeDriver>(&object, std::move(offsets)), duration);
    // Linear easing spaces the offsets evenly in time, in place of the manager's default ease.
    return tween.SetEase(Ease::Linear).SetTarget(&object, object.Watch());
}

Tween TweenManager::MovePath(SceneObject& object, std::vector<Vector3> waypoints, float duration) {
    Tween tween =
        CreateTween(std::make_unique<PathDriver>(&object, std::move(waypoints)), duration);
    // The driver already works by distance, so linear easing gives an even speed; a caller can
    // still chain another ease.
    return tween.SetEase(Ease::Linear).SetTarget(&object, object.Watch());
}

Tween TweenManager::MovePathLinear(SceneObject& object, std::vector<Vector3> waypoints,
                                   float duration) {
    Tween tween =
        CreateTween(std::make_unique<LinearPathDriver>(&object, std::move(waypoints)), duration);
    return tween.SetEase(Ease::Linear).SetTarget(&object, object.Watch());
}

// Repeats until it is killed or the object ends. Linear easing keeps the speed even across cycles:
// (0, 360, 0) with a duration of 2 s is one turn every two seconds.
Tween TweenManager::SpinWorld(SceneObject& object, Vector3 degreesPerCycle, float cycleDuration) {
    Tween tween =
        CreateTween(std::make_unique<SpinDriver>(&object, degreesPerCycle), cycleDuration);
    return tween.SetEase(Ease::Linear).SetLoops(-1).SetTarget(&object, object.Watch());
}

}  // namespace baize::engine
