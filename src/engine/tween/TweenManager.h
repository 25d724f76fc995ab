#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <type_traits>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenLerp.h"

namespace baize::engine {

class SceneObject;
class Time;

// The engine's tweens, sequences and delayed calls. Anything created during a frame first
// advances on the next frame's tween pass, so a delayed call of 0 s runs one frame later and
// never within the call that made it. Tweens advance by the scaled frame time unless they
// ignore the time scale.
class TweenManager {
public:
    static constexpr int kDefaultTweenCapacity = 200;
    static constexpr int kDefaultSequenceCapacity = 50;

    explicit TweenManager(const Time& time);
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    // Pool sizes: this many tweens and sequences are allocated up front and reused. Going
    // beyond grows the pool (with a warning).
    void SetCapacity(int tweens, int sequences);
    int TweenCapacity() const { return capacity_[0]; }
    int SequenceCapacity() const { return capacity_[1]; }
    // Tweens and sequences in use (playing, paused or waiting to start).
    int ActiveTweens() const { return inUse_[0]; }
    int ActiveSequences() const { return inUse_[1]; }

    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
    Ease DefaultEase() const { return defaultEase_; }
    // Seeds the randomness of shakes, for repeatable runs.
    void SetRandomSeed(std::uint32_t seed) { random_.seed(seed); }

    // --- value tweens
    // Tweens a value from what getter gives when it starts to end.
    template <class T>
    Tween To(std::type_identity_t<std::function<T()>> getter,
             std::type_identity_t<std::function<void(T)>> setter, T end, float duration);
    // The same on a target object through its getter and setter (member pointers or
    // callables taking the target). The target becomes the tween's target tag; a component or
    // scene object target also ends the tween, silently, when it is destroyed:
    //   tweens.To(image, &Image::Alpha, &Image::SetAlpha, 0.0f, 0.15f);
    template <class T, class Target, class Getter, class Setter>
    Tween To(Target& target, Getter getter, Setter setter, T end, float duration);

    // Calls callback after delay seconds (0 or less: on the next frame).
    Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);
    Sequence CreateSequence();

    // --- scene object tweens (target: the object)
    Tween Move(SceneObject& object, Vector3 to, float duration);
    Tween MoveX(SceneObject& object, float x, float duration);
    Tween MoveY(SceneObject& object, float y, float duration);
    Tween MoveLocal(SceneObject& object, Vector3 to, float duration);
    Tween MoveLocalX(SceneObject& object, float x, float duration);
    Tween MoveLocalY(SceneObject& object, float y, float duration);
    // Rectangle layout's anchored position (adds a layout when the object has none).
    Tween MoveAnchored(SceneObject& object, Vector2 to, float duration);
    Tween MoveAnchoredX(SceneObject& object, float x, float duration);
    Tween MoveAnchoredY(SceneObject& object, float y, float duration);
    Tween ScaleTo(SceneObject& object, Vector3 to, float duration);
    Tween ScaleTo(SceneObject& object, float uniform, float duration);
    // World / local rotation to the given Euler angles along the shorter arc.
    Tween Rotate(SceneObject& object, Vector3 euler, float duration);
    Tween RotateLocal(SceneObject& object, Vector3 euler, float duration);
    // Turns by degrees about an axis of the object's own space.
    Tween RotateLocalAxis(SceneObject& object, Vector3 axis, float degrees, float duration);
    // Shakes the local position around where it started and returns there. vibrato: shakes
    // per second; randomness: degrees of deviation from the reversed previous direction.
    Tween ShakePosition(SceneObject& object, float duration, Vector3 strength, int vibrato = 10,
                        float randomness = 90.0f, bool fadeOut = true);
    // Moves through the waypoints (world positions) along a Catmull-Rom spline that starts at
    // the object's position, at constant speed.
    Tween MovePath(SceneObject& object, std::vector<Vector3> waypoints, float duration);
    // Moves through the waypoints (world positions) along straight segments from the object's
    // position, at constant speed along the path's length; a path of no length jumps to its end.
    Tween MovePathLinear(SceneObject& object, std::vector<Vector3> waypoints, float duration);
    // Turns the object by degreesPerCycle (Euler) about the world axes every cycleDuration
    // seconds at constant speed, each cycle adding to where the last one ended; runs until
    // killed.
    Tween SpinWorld(SceneObject& object, Vector3 degreesPerCycle, float cycleDuration);

    // --- control
    // Kills the tweens tagged with this owner / target; with complete they jump to the end
    // first. Returns how many were killed.
    int KillByOwner(const LifetimeWatch& owner, bool complete = false);
    template <class Owner>
    requires HasLifetimeWatch<Owner>
    int KillByOwner(const Owner& owner, bool complete = false) {
        return KillByOwner(owner.Watch(), complete);
    }
    int KillByTarget(const void* target, bool complete = false);
    void KillAll(bool complete = false);
    // Releases everything without callbacks.
    void Clear();

    // The frame phase.
    void Update(float deltaTime, float unscaledDeltaTime);

private:
    template <class>
    friend class TweenHandle;
    friend class Sequence;

    template <class T>
    class ValueDriver;

    template <auto Get, auto Set, float Vector3::*Axis>
    Tween MoveAxis(SceneObject& object, float to, float duration);

    Tween CreateTween(std::unique_ptr<detail::TweenDriver> driver, float duration);
    std::uint32_t Allocate(bool sequence);
    void Release(std::uint32_t index);
    detail::TweenState* Slot(std::uint32_t index, std::uint32_t generation) const;
    detail::TweenState* SlotOf(std::uint32_t childRef) const;

    void Goto(detail::TweenState& s, double elapsed);
    void RenderSequence(detail::TweenState& s, float position);
    void ResetForRestart(detail::TweenState& s);
    // Puts a sequence back to its start for its next loop, without firing its callbacks.
    void RewindForRestart(detail::TweenState& s);
    void Kill(detail::TweenState& s, bool complete);
    void KillSilently(detail::TweenState& s);
    void Fire(detail::TweenState& s, const std::function<void()>& fn);
    void Invoke(detail::TweenState& s, const std::function<void()>& fn);
    bool Alive(const detail::TweenState& s) const;
    double FullDuration(const detail::TweenState& s) const;
    float CycleDuration(const detail::TweenState& s) const;
    void Compact();
    void Grow(int kind, int capacity);

    const Time& time_;
    std::vector<std::unique_ptr<detail::TweenState>> slots_;
    std::vector<std::uint32_t> free_[2];
    int capacity_[2] = {0, 0};
    int inUse_[2] = {0, 0};
    std::vector<std::uint32_t> active_;
    Ease defaultEase_ = Ease::OutQuad;
    std::mt19937 random_{12345u};
    int updating_ = 0;
};

template <class T>
class TweenManager::ValueDriver final : public detail::TweenDriver {
public:
    ValueDriver(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
    void Startup() override { start_ = getter_(); }
    void Apply(float eased) override { setter_(TweenLerp(start_, end_, eased)); }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
};

template <class T>
Tween TweenManager::To(std::type_identity_t<std::function<T()>> getter,
                       std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    return CreateTween(std::make_unique<ValueDriver<T>>(std::move(getter), std::move(setter), end),
                       duration);
}

template <class T, class Target, class Getter, class Setter>
Tween TweenManager::To(Target& target, Getter getter, Setter setter, T end, float duration) {
    Target* p = &target;
    Tween tween = To<T>([p, getter] { return static_cast<T>(std::invoke(getter, *p)); },
                        [p, setter](T v) { std::invoke(setter, *p, v); }, end, duration);
    if constexpr (HasLifetimeWatch<Target>) {
        tween.SetTarget(p, target.Watch());
    } else {
        tween.SetTarget(p);
    }
    return tween;
}

// --- handle methods

template <class Self>
detail::TweenState* TweenHandle<Self>::State() const {
    return manager_ ? manager_->Slot(index_, generation_) : nullptr;
}

template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease) {
    if (auto* s = State()) {
        s->ease = ease;
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetLoops(int count, LoopType type) {
    if (auto* s = State(); s && !s->inSequence) {
        s->loops = count == 0 ? 1 : count;
        s->loopType = type;
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetDelay(float seconds) {
    if (auto* s = State(); s && !s->started && !s->inSequence) {
        s->delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetIgnoreTimeScale(bool ignore) {
    if (auto* s = State()) {
        s->ignoreTimeScale = ignore;
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetOwner(LifetimeWatch owner) {
    if (auto* s = State()) {
        s->hasOwner = !owner.Empty();
        s->owner = std::move(owner);
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetTarget(const void* target, LifetimeWatch targetLife) {
    if (auto* s = State()) {
        s->target = target;
        s->hasTargetLife = !targetLife.Empty();
        s->targetLife = std::move(targetLife);
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::OnStart(std::function<void()> fn) {
    if (auto* s = State()) {
        s->onStart = std::move(fn);
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::OnUpdate(std::function<void()> fn) {
    if (auto* s = State()) {
        s->onUpdate = std::move(fn);
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::OnStepComplete(std::function<void()> fn) {
    if (auto* s = State()) {
        s->onStepComplete = std::move(fn);
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::OnComplete(std::function<void()> fn) {
    if (auto* s = State()) {
        s->onComplete = std::move(fn);
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::OnKill(std::function<void()> fn) {
    if (auto* s = State()) {
        s->onKill = std::move(fn);
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::Pause() {
    if (auto* s = State()) {
        s->paused = true;
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::Play() {
    if (auto* s = State()) {
        s->paused = false;
    }
    return self();
}

template <class Self>
void TweenHandle<Self>::Kill(bool complete) {
    if (auto* s = State(); s && !s->inSequence) {
        manager_->Kill(*s, complete);
    }
}

template <class Self>
bool TweenHandle<Self>::IsActive() const {
    auto* s = State();
    return s && !s->killed;
}

template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
    auto* s = State();
    return s && !s->killed && !s->paused && !s->completed;
}

template <class Self>
bool TweenHandle<Self>::IsComplete() const {
    auto* s = State();
    return s && s->completed;
}

template <class Self>
float TweenHandle<Self>::Duration() const {
    auto* s = State();
    return s ? manager_->CycleDuration(*s) : 0.0f;
}

template <class Self>
float TweenHandle<Self>::Elapsed() const {
    auto* s = State();
    return s ? static_cast<float>(s->elapsed) : 0.0f;
}

}  // namespace baize::engine
