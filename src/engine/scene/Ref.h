#pragma once

#include <concepts>
#include <cstddef>

#include "engine/scene/Lifetime.h"

namespace baize::engine {

class ReferenceMap;

template <class U>
concept HasLifetimeWatch = requires(const U& u) {
    { u.Watch() } -> std::same_as<LifetimeWatch>;
};

// Weak handle to a scene object or component (or an interface a component implements).
// Reads as empty once the target is destroyed; never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
    requires std::convertible_to<U*, T*> && HasLifetimeWatch<U> Ref(U& target)
        : ptr_(&target), watch_(target.Watch()) {}

    template <class U>
    requires std::convertible_to<U*, T*> && HasLifetimeWatch<U> Ref(U* target) {
        if (target) {
            ptr_ = target;
            watch_ = target->Watch();
        }
    }

    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.ptr_), watch_(other.watch_) {}

    T* Get() const { return watch_.Alive() ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset() {
        ptr_ = nullptr;
        watch_ = {};
    }
    const LifetimeWatch& Watch() const { return watch_; }

    // Two refs are equal when they name the same target (both empty counts as equal).
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

private:
    template <class>
    friend class Ref;
    friend class ReferenceMap;

    Ref(T* ptr, LifetimeWatch watch) : ptr_(ptr), watch_(std::move(watch)) {}

    T* ptr_ = nullptr;
    LifetimeWatch watch_;
};

}  // namespace baize::engine
