#pragma once

#include <memory>

namespace baize::engine {

namespace detail {
struct LifetimeState {
    bool alive = true;
};
}  // namespace detail

// Read side of a Lifetime: tells whether its owner still exists. Cheap to copy; safe to keep
// after the owner is gone. An empty watch (default-constructed) never reads as alive.
class LifetimeWatch {
public:
    LifetimeWatch() = default;

    bool Alive() const { return state_ && state_->alive; }
    bool Empty() const { return !state_; }
    // Stable identity of the owner while any watch exists (used as a tag key).
    const void* Id() const { return state_.get(); }

    friend bool operator==(const LifetimeWatch& a, const LifetimeWatch& b) {
        return a.state_ == b.state_;
    }

private:
    friend class Lifetime;
    explicit LifetimeWatch(std::shared_ptr<const detail::LifetimeState> state)
        : state_(std::move(state)) {}
    std::shared_ptr<const detail::LifetimeState> state_;
};

// Lifetime token of an owner (a scene object, a component, a context...): ends when the owner
// is destroyed or calls End(). Copying an owner gives the copy a fresh, live token.
class Lifetime {
public:
    Lifetime() : state_(std::make_shared<detail::LifetimeState>()) {}
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    ~Lifetime() { End(); }

    void End() { state_->alive = false; }
    bool Alive() const { return state_->alive; }
    LifetimeWatch Watch() const { return LifetimeWatch(state_); }

private:
    std::shared_ptr<detail::LifetimeState> state_;
};

}  // namespace baize::engine
