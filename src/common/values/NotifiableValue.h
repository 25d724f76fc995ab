#pragma once

#include <cmath>
#include <type_traits>
#include <utility>

#include "engine/event/Event.h"

namespace baize::common {

namespace detail {

// Equality used before a change is announced: numbers by value (0 equals -0, NaN equals NaN),
// optionals and texts by content (absent equals absent), pointers by identity.
template <class T>
bool SameValue(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else {
        return a == b;
    }
}

}  // namespace detail

// An observable value: setting it to something different raises ValueChanged, then
// ParametrizedValueChanged with the holder; both see the new value. A forced set always raises.
// Reads as its value wherever a T is expected.
template <class T>
class NotifiableValue {
public:
    explicit NotifiableValue(T initialValue = T{}) { SetValue(std::move(initialValue)); }
    NotifiableValue(const NotifiableValue&) = delete;
    NotifiableValue& operator=(const NotifiableValue&) = delete;

    engine::Event<NotifiableValue&> ParametrizedValueChanged;
    engine::Event<> ValueChanged;

    const T& Value() const { return value_; }
    void SetValue(T value) {
        if (detail::SameValue(value_, value)) {
            return;
        }
        SetForcedValue(std::move(value));
    }

    const T& ForcedValue() const { return value_; }
    void SetForcedValue(T value) {
        value_ = std::move(value);
        ValueChanged.Invoke();
        ParametrizedValueChanged.Invoke(*this);
    }

    operator const T&() const { return value_; }

private:
    T value_{};
};

}  // namespace baize::common
