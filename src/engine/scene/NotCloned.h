#pragma once

#include <utility>

namespace baize::engine {

// A member that a component's copy (Clone) does not take over: the copy starts with a fresh,
// default-constructed value. For events and per-instance state inside cloneable components.
template <class T>
class NotCloned {
public:
    NotCloned() = default;
    NotCloned(const NotCloned&) : value_() {}
    NotCloned& operator=(const NotCloned&) { return *this; }

    T& operator*() { return value_; }
    const T& operator*() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }

private:
    T value_{};
};

}  // namespace baize::engine
