/*
 * Runs tweens, delayed calls and sequences from a pool of reusable slots, which handles address by
 * index and generation. Update moves the running top-level tweens on through Goto, which finds the
 * cycle and eased position, applies the driver or renders the sequence, and fires callbacks. A
 * sequence moves its children itself: RenderSequence calls Goto on them. Killing only marks a
 * slot; Compact returns it to the pool at the end of Update, so a callback can kill a tween whose
 * state is still in use. Sequences are put together before they start.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace baize::engine {
namespace {

// These index the per-kind arrays free_, capacity_ and inUse_; the slots of both kinds share
// slots_.
constexpr int kTweenKind = 0;
constexpr int kSequenceKind = 1;
// Absorbs rounding of summed frame durations (3 x 0.1 s reaches a 0.3 s tween).
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

TweenManager::TweenManager(const Time& time) : time_(time) {
    SetCapacity(kDefaultTweenCapacity, kDefaultSequenceCapacity);
}

TweenManager::~TweenManager() {
    Clear();
}

void TweenManager::Grow(int kind, int capacity) {
    while (capacity_[kind] < capacity) {
        const auto index = static_cast<std::uint32_t>(slots_.size());
        // Each state has its own allocation, so references to it stay valid when a callback
        // creates tweens and slots_ grows.
        slots_.push_back(std::make_unique<detail::TweenState>());
        slots_.back()->isSequence = kind == kSequenceKind;
        free_[kind].push_back(index);
        ++capacity_[kind];
    }
}

void TweenManager::SetCapacity(int tweens, int sequences) {
    Grow(kTweenKind, tweens);
    Grow(kSequenceKind, sequences);
    // Reuse the most recently freed slots first.
    for (auto& list : free_) {
        // Descending order puts the lowest index at the back, where Allocate takes the next slot.
        std::sort(list.begin(), list.end(), std::greater<>());
    }
}

std::uint32_t TweenManager::Allocate(bool sequence) {
    const int kind = sequence ? kSequenceKind : kTweenKind;
    if (free_[kind].empty()) {
        // Doubles the pool, from 200 to 400 for example; the minimum of 1 lets a capacity of 0
        // grow too.
        const int grown = std::max(1, capacity_[kind] * 2);
        Log::Warning(sequence ? "Sequence" : "Tween", " capacity of ", capacity_[kind],
                     " reached; raised to ", grown);
        Grow(kind, grown);
    }
    const std::uint32_t index = free_[kind].back();
    free_[kind].pop_back();
    ++inUse_[kind];
    auto& s = *slots_[index];
    s.inUse = true;
    // Update skips a tween until a later frame than this one, so it does not advance by time that
    // passed before it existed.
    s.createdFrame = time_.FrameCount();
    s.ease = sequence ? Ease::Linear : defaultEase_;
    return index;
}

void TweenManager::Release(std::uint32_t index) {
    auto& s = *slots_[index];
    // A child may already have been released through its sequence when Clear reaches its own
    // index, so a second release does nothing.
    if (!s.inUse) {
        return;
    }
    for (auto& e : s.entries) {
        if (e.child != 0) {
            Release(e.child - 1);
        }
    }
    const bool sequence = s.isSequence;
    // The new generation makes Slot reject handles to the previous user of this slot.
    const std::uint32_t generation = s.generation + 1;
    // The emptied list goes back into the reset state so that its memory is reused.
    auto entries = std::move(s.entries);
    entries.clear();
    s = detail::TweenState{};
    s.entries = std::move(entries);
    s.generation = generation;
    s.isSequence = sequence;
    const int kind = sequence ? kSequenceKind : kTweenKind;
    --inUse_[kind];
    free_[kind].push_back(index);
}

detail::TweenState* TweenManager::Slot(std::uint32_t index, std::uint32_t generation) const {
    if (index >= slots_.size()) {
        return nullptr;
    }
    auto* s = slots_[index].get();
    return s->inUse && s->generation == generation ? s : nullptr;
}

// Takes an entry's child value, which is the slot index plus 1; 0 marks a callback entry and gives
// null.
detail::TweenState* TweenManager::SlotOf(std::uint32_t childRef) const {
    return childRef == 0 ? nullptr : slots_[childRef - 1].get();
}

Tween TweenManager::CreateTween(std::unique_ptr<detail::TweenDriver> driver, float duration) {
    const auto index = Allocate(false);
    auto& s = *slots_[index];
    s.driver = std::move(driver);
    s.duration = std::max(0.0f, duration);
    active_.push_back(index);
    return Tween(this, index, s.generation);
}

// A tween without a driver: the delay is its duration, and the callback is the action that Goto
// fires on completion.
Tween TweenManager::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    Tween tween = CreateTween(nullptr, delay);
    auto& s = *slots_[tween.index_];
    s.action = std::move(callback);
    s.ease = Ease::Linear;
    s.ignoreTimeScale = ignoreTimeScale;
    return tween;
}

Sequence TweenManager::CreateSequence() {
    const auto index = Allocate(true);
    active_.push_back(index);
    return Sequence(this, index, slots_[index]->generation);
}

// An owner or target that was never set does not count as ended.
bool TweenManager::Alive(const detail::TweenState& s) const {
    return (!s.hasOwner || s.owner.Alive()) && (!s.hasTargetLife || s.targetLife.Alive());
}

// A sequence lasts until the latest end among its entries. This is worked out anew on each call,
// so entries added in between count at once.
float TweenManager::CycleDuration(const detail::TweenState& s) const {
    if (!s.isSequence) {
        return s.duration;
    }
    float end = 0.0f;
    for (const auto& e : s.entries) {
        float entryEnd = e.at;
        if (auto* c = SlotOf(e.child)) {
            entryEnd += static_cast<float>(FullDuration(*c));
        }
        end = std::max(end, entryEnd);
    }
    return end;
}

// The delay counts once, not per cycle: a 0.2 s delay with 3 cycles of 0.5 s gives 1.7 s. An
// endless tween has infinite length.
double TweenManager::FullDuration(const detail::TweenState& s) const {
    const double cycle = CycleDuration(s);
    if (s.loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    return s.delay + cycle * std::max(1, s.loops);
}

void TweenManager::Fire(detail::TweenState& s, const std::function<void()>& fn) {
    if (!s.killed) {
        Invoke(s, fn);
    }
}

// Unlike Fire, this also runs for a killed tween, which onKill needs. Exceptions stop here, so one
// failing callback does not keep the other tweens from updating.
void TweenManager::Invoke(detail::TweenState& s, const std::function<void()>& fn) {
    if (!fn || !Alive(s)) {
        return;
    }
    try {
        auto copy = fn;  // the callback may replace itself
        copy();
    } catch (const std::exception& e) {
        Log::Error("Exception in a tween callback: ", e.what());
    } catch (...) {
        Log::Error("Unknown exception in a tween callback");
    }
}

// Marks the tween and everything nested in it without running onKill; used when the owner or
// target has ended or a driver has thrown.
void TweenManager::KillSilently(detail::TweenState& s) {
    if (s.killed) {
        return;
    }
    s.killed = true;
    for (auto& e : s.entries) {
        if (auto* c = SlotOf(e.child)) {
            KillSilently(*c);
        }
    }
}

void TweenManager::Kill(detail::TweenState& s, bool complete) {
    if (s.killed) {
        return;
    }
    if (!Alive(s)) {
        KillSilently(s);
        return;
    }
    if (complete && !s.completed) {
        if (s.loops < 0) {
            // An endless tween completes at the end of its current cycle.
            s.loops = s.completedLoops + 1;
        }
        Goto(s, FullDuration(s));
    }
    // Reaching the end makes Goto kill a top-level tween itself; going on here would run onKill
    // twice.
    if (s.killed) {
        return;
    }
    // Set before the callback, so a Kill from inside onKill returns at once.
    s.killed = true;
    Invoke(s, s.onKill);
    for (auto& e : s.entries) {
        if (auto* c = SlotOf(e.child); c && !c->killed) {
            Invoke(*c, c->onKill);
            KillSilently(*c);
        }
    }
}

// Prepares the children for another cycle. Their started flag is left alone, so they keep their
// captured start values and do not run onStart again.
void TweenManager::ResetForRestart(detail::TweenState& s) {
    for (auto& e : s.entries) {
        e.fired = false;
        if (auto* c = SlotOf(e.child)) {
            c->completed = false;
            c->completedLoops = 0;
            if (c->isSequence) {
                ResetForRestart(*c);
            }
        }
    }
}

void TweenManager::RenderSequence(detail::TweenState& s, float position) {
    const float previous = s.position;
    s.position = position;
    // Forward, entries apply in order and the ones not reached yet are left alone; backward,
    // in reverse, so where several tweens drive one value the earliest one's state is what
    // remains at the new position.
    const bool forward = position >= previous;
    const size_t count = s.entries.size();
    // A callback may kill the sequence partway, which ends the loop. The entry list cannot grow
    // meanwhile, because the Sequence methods refuse a started sequence.
    for (size_t n = 0; n < count && !s.killed; ++n) {
        auto& e = s.entries[forward ? n : count - 1 - n];
        if (e.child == 0) {
            // A callback fires when time passes it in either direction, so in a yoyo one at 0.3 s
            // runs on the way out and again on the way back.
            if (forward && !e.fired && position + kTimeEpsilon >= e.at) {
                e.fired = true;
                Fire(s, e.callback);
            } else if (!forward && e.fired && position < e.at) {
                e.fired = false;
                Fire(s, e.callback);
            }
            continue;
        }
        auto* c = SlotOf(e.child);
        if (!c || c->killed) {
            continue;
        }
        const double local = static_cast<double>(position) - e.at;
        // A child that lies ahead is skipped, as starting it now would capture its start value too
        // early. Going backward, one that has already started is still put back to its beginning.
        if (local < -kTimeEpsilon && (forward || !c->started)) {
            continue;
        }
        // A child at 0.5 s lasting 0.4 s gets local time 0.5 when the sequence is at 1.0, which is
        // cut to 0.4, its final state.
        Goto(*c, std::clamp(local, 0.0, FullDuration(*c)));
    }
}

void TweenManager::RewindForRestart(detail::TweenState& s) {
    ResetForRestart(s);
    // With the callbacks marked unfired, the backward pass to 0 only puts the tweens back.
    RenderSequence(s, 0.0f);
}

// Puts a tween at an absolute time, counted from its creation and including the delay. Update,
// Kill and RenderSequence all come through here, so starting, looping and completing follow one
// path.
void TweenManager::Goto(detail::TweenState& s, double elapsed) {
    if (s.killed) {
        return;
    }
    if (!Alive(s)) {
        KillSilently(s);
        return;
    }
    s.elapsed = std::max(0.0, elapsed);
    if (!s.started) {
        // During the delay only the elapsed time is recorded; the start value is not read yet.
        if (s.elapsed + kTimeEpsilon < s.delay) {
            return;
        }
        s.started = true;
        if (s.driver) {
            try {
                s.driver->Startup();
            } catch (const std::exception& e) {
                Log::Error("Exception starting a tween: ", e.what());
                KillSilently(s);
                return;
            }
        }
        Fire(s, s.onStart);
        if (s.killed) {
            return;
        }
    }
    const double cycle = CycleDuration(s);
    const int loops = std::max(1, s.loops);
    const bool endless = s.loops < 0;
    const double active = std::max(0.0, s.elapsed - s.delay);

    bool reachedEnd = false;
    int loopIndex = 0;
    double position = 0.0;
    int completedNow = 0;
    // With no length there is nothing to divide by: all cycles count as done and the tween ends at
    // once.
    if (cycle <= 0.0) {
        reachedEnd = true;
        loopIndex = loops - 1;
        completedNow = loops;
    } else {
        const double total = cycle * loops;
        reachedEnd = !endless && active + kTimeEpsilon >= total;
        if (reachedEnd) {
            loopIndex = loops - 1;
            position = cycle;
            completedNow = loops;
        } else {
            // With cycles of 1 s, 2.5 s of active time is cycle 2 at position 0.5. The epsilon can
            // pick a cycle slightly early, hence the lower limit of 0 on the position.
            loopIndex = static_cast<int>(std::floor((active + kTimeEpsilon) / cycle));
            position = std::max(0.0, active - loopIndex * cycle);
            completedNow = loopIndex;
        }
    }

    // Finishes each cycle passed in this step before the new position is shown. Going from 0.9 to
    // 1.2 in a linear 1 s sequence renders 1.0, fires the step callback, rewinds to 0 and then
    // renders 0.2, so no entry is missed.
    while (s.completedLoops < completedNow && !s.killed) {
        if (s.isSequence) {
            const bool wasForward = s.loopType == LoopType::Restart || s.completedLoops % 2 == 0;
            RenderSequence(s, wasForward ? static_cast<float>(cycle) : 0.0f);
        }
        ++s.completedLoops;
        // The step callback of the final cycle is held back until its end value has been applied
        // further down.
        if (s.completedLoops < completedNow || !reachedEnd) {
            Fire(s, s.onStepComplete);
            if (s.isSequence && s.loopType == LoopType::Restart && !s.killed) {
                RewindForRestart(s);
            }
        }
    }
    if (s.killed) {
        return;
    }

    const bool forward = s.loopType == LoopType::Restart || loopIndex % 2 == 0;
    float t = cycle <= 0.0 ? 1.0f : static_cast<float>(position / cycle);
    // Odd yoyo cycles are mirrored: 0.25 becomes 0.75, and two full cycles end at the start value.
    if (!forward) {
        t = 1.0f - t;
    }
    // Both ends bypass the curve, so the tween lands exactly on its start and end values.
    const float eased = t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : EvaluateEase(s.ease, t));
    if (s.isSequence) {
        // A sequence's ease bends its timeline: the eased fraction becomes a time for its entries.
        RenderSequence(s, static_cast<float>(eased * cycle));
    } else if (s.driver) {
        try {
            s.driver->Apply(eased);
        } catch (const std::exception& e) {
            Log::Error("Exception applying a tween: ", e.what());
            KillSilently(s);
            return;
        }
    }
    Fire(s, s.onUpdate);

    if (reachedEnd && !s.completed && !s.killed) {
        // Set first so that the completion callbacks run once, even if one of them moves this
        // tween again.
        s.completed = true;
        Fire(s, s.onStepComplete);
        Fire(s, s.action);
        Fire(s, s.onComplete);
        // A child stays alive after completing, because a looping sequence needs it again.
        if (!s.inSequence) {
            Kill(s, false);
        }
    }
}

int TweenManager::KillByOwner(const LifetimeWatch& owner, bool complete) {
    if (owner.Empty()) {
        return 0;
    }
    // Handles are collected first, since callbacks run by the kills may add to active_ while it
    // would be walked.
    std::vector<Tween> matches;
    for (auto index : active_) {
        auto& s = *slots_[index];
        if (s.inUse && !s.killed && !s.inSequence && s.hasOwner && s.owner == owner) {
            matches.push_back(Tween(this, index, s.generation));
        }
    }
    for (auto& t : matches) {
        t.Kill(complete);
    }
    return static_cast<int>(matches.size());
}

int TweenManager::KillByTarget(const void* target, bool complete) {
    if (!target) {
        return 0;
    }
    std::vector<Tween> matches;
    for (auto index : active_) {
        auto& s = *slots_[index];
        if (s.inUse && !s.killed && !s.inSequence && s.target == target) {
            matches.push_back(Tween(this, index, s.generation));
        }
    }
    for (auto& t : matches) {
        t.Kill(complete);
    }
    return static_cast<int>(matches.size());
}

void TweenManager::KillAll(bool complete) {
    std::vector<Tween> all;
    for (auto index : active_) {
        auto& s = *slots_[index];
        if (s.inUse && !s.killed && !s.inSequence) {
            all.push_back(Tween(this, index, s.generation));
        }
    }
    for (auto& t : all) {
        t.Kill(complete);
    }
}

// Empties the pool at once, without running onKill or completion callbacks.
void TweenManager::Clear() {
    for (auto index : active_) {
        if (!slots_[index]->inSequence) {
            Release(index);
        }
    }
    active_.clear();
}

void TweenManager::Compact() {
    std::vector<std::uint32_t> kept;
    kept.reserve(active_.size());
    for (auto index : active_) {
        auto& s = *slots_[index];
        // Children of a sequence leave the active list here; their slots are released together
        // with the parent's.
        if (!s.inUse || s.inSequence) {
            continue;
        }
        if (s.killed) {
            Release(index);
        } else {
            kept.push_back(index);
        }
    }
    active_.swap(kept);
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // An Update called from within a callback does nothing.
    if (updating_ > 0) {
        return;
    }
    ++updating_;
    const std::int64_t frame = time_.FrameCount();
    // Tweens created by callbacks are appended beyond this count. Indexing, unlike iterators,
    // survives the list growing.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        auto& s = *slots_[active_[i]];
        if (!s.inUse || s.killed || s.inSequence || s.paused || s.createdFrame >= frame) {
            continue;
        }
        if (!Alive(s)) {
            KillSilently(s);
            continue;
        }
        Goto(s, s.elapsed + (s.ignoreTimeScale ? unscaledDeltaTime : deltaTime));
    }
    Compact();
    --updating_;
}

// --- sequences

Sequence& Sequence::Add(const Tween& tween, float at) {
    auto* s = State();
    auto* c = tween.State();
    // A sequence converts to a Tween, so it could be handed to itself; that is ignored.
    if (!s || !c || c == s || s->started || s->killed) {
        return *this;
    }
    // A tween already in a sequence would be moved by two parents, and a started one has already
    // captured its start value.
    if (c->inSequence || c->started || c->killed) {
        Log::Warning("A tween that already runs cannot join a sequence");
        return *this;
    }
    if (c->loops < 0) {
        Log::Warning("An endless tween inside a sequence runs one cycle");
        // An endless child would make the sequence's own length infinite.
        c->loops = 1;
    }
    c->inSequence = true;
    s->entries.push_back({tween.index_ + 1, nullptr, at, false});
    s->lastInsert = at;
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    auto* s = State();
    // The current end is the new entry's start: appending 0.5 s and then 0.3 s places them at 0
    // and 0.5, for a length of 0.8.
    return s ? Add(tween, manager_->CycleDuration(*s)) : *this;
}

Sequence& Sequence::Append(Sequence sequence) {
    return Append(static_cast<Tween>(sequence));
}

Sequence& Sequence::Join(Tween tween) {
    auto* s = State();
    // Only Add moves lastInsert, so a Join after an interval or callback still lines up with the
    // last tween.
    return s ? Add(tween, s->lastInsert) : *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    return Add(tween, std::max(0.0f, atSeconds));
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = State(); s && !s->started) {
        // An end of 0.8 with an interval of 0.2 puts the marker at 1.0, where the next Append
        // begins.
        const float end = manager_->CycleDuration(*s) + std::max(0.0f, seconds);
        // An empty callback entry marks the new end.
        s->entries.push_back({0, nullptr, end, false});
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* s = State(); s && !s->started) {
        // A callback takes no time, so a tween appended after it starts at the same moment.
        const float at = manager_->CycleDuration(*s);
        s->entries.push_back({0, std::move(callback), at, false});
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (auto* s = State(); s && !s->started) {
        s->entries.push_back({0, std::move(callback), std::max(0.0f, atSeconds), false});
    }
    return *this;
}

}  // namespace baize::engine
