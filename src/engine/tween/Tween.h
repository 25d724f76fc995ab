#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/scene/Lifetime.h"
#include "engine/tween/Ease.h"

namespace baize::engine {

class TweenManager;

enum class LoopType {
    Restart,  // each cycle runs from the start again
    Yoyo,     // every second cycle runs backwards
};

namespace detail {

// Applies a tween's eased progress to its value; Startup captures the start value when the
// tween begins (after its delay).
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    virtual void Startup() {}
    virtual void Apply(float eased) = 0;
};

struct TweenState {
    struct Entry {
        std::uint32_t child = 0;  // slot index + 1; 0 for a callback entry
        std::function<void()> callback;
        float at = 0.0f;
        bool fired = false;
    };

    std::uint32_t generation = 1;
    bool inUse = false;
    bool isSequence = false;
    bool killed = false;
    bool started = false;
    bool completed = false;
    bool paused = false;
    bool ignoreTimeScale = false;
    bool inSequence = false;
    bool hasOwner = false;
    bool hasTargetLife = false;
    std::int64_t createdFrame = 0;
    float delay = 0.0f;
    float duration = 0.0f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    double elapsed = 0.0;
    int completedLoops = 0;
    LifetimeWatch owner;
    LifetimeWatch targetLife;
    const void* target = nullptr;
    std::unique_ptr<TweenDriver> driver;
    std::function<void()> action;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;
    std::vector<Entry> entries;
    float lastInsert = 0.0f;
    float position = 0.0f;
};

}  // namespace detail

// Handle of a tween or sequence. Cheap to copy; every call on a finished or killed tween is
// harmless and does nothing. Settings return the handle for chaining:
//   tweens.MoveLocal(obj, {0, 10, 0}, 0.4f).SetEase(Ease::OutBack).SetOwner(Watch());
template <class Self>
class TweenHandle {
public:
    TweenHandle() = default;

    Self& SetEase(Ease ease);
    // count < 0 loops forever.
    Self& SetLoops(int count, LoopType type = LoopType::Restart);
    Self& SetDelay(float seconds);
    // True: runs on real time, unaffected by the time scale.
    Self& SetIgnoreTimeScale(bool ignore);
    // Killed without any callback once the owner ends; also the tag for KillByOwner.
    Self& SetOwner(LifetimeWatch owner);
    // Tag for KillByTarget; with a lifetime, killed without callbacks once the target ends.
    Self& SetTarget(const void* target, LifetimeWatch targetLife = {});
    Self& OnStart(std::function<void()> fn);
    Self& OnUpdate(std::function<void()> fn);
    // After each loop cycle.
    Self& OnStepComplete(std::function<void()> fn);
    Self& OnComplete(std::function<void()> fn);
    // When killed, by Kill or after completing; not when its owner or target ended.
    Self& OnKill(std::function<void()> fn);

    Self& Pause();
    Self& Play();
    // Stops it; with complete, jumps to the end first (completion callbacks run).
    void Kill(bool complete = false);
    // Jumps to the end now; callbacks run and the tween ends.
    void Complete() { Kill(true); }

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Duration of one cycle (a sequence: its whole length), without delay.
    float Duration() const;
    float Elapsed() const;

    explicit operator bool() const { return IsActive(); }

protected:
    friend class TweenManager;
    TweenHandle(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : manager_(manager), index_(index), generation_(generation) {}
    detail::TweenState* State() const;
    Self& self() { return static_cast<Self&>(*this); }

    TweenManager* manager_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

// A single value tween (or a delayed call).
class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;

private:
    friend class TweenManager;
    friend class Sequence;
    using TweenHandle<Tween>::TweenHandle;
};

// A timeline of tweens and callbacks. Tweens added to it are driven by it alone.
class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;

    // At the current end of the sequence.
    Sequence& Append(Tween tween);
    Sequence& Append(Sequence sequence);
    // At the same time as the most recently added tween.
    Sequence& Join(Tween tween);
    // At an absolute time of the sequence.
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    operator Tween() const { return Tween(manager_, index_, generation_); }

private:
    friend class TweenManager;
    using TweenHandle<Sequence>::TweenHandle;
    Sequence& Add(const Tween& tween, float at);
};

}  // namespace baize::engine
