#pragma once

#include <concepts>
#include <string>
#include <type_traits>

namespace baize::core {

// The member name of an enumeration value for messages: EnumName(value) found next to the
// enumeration when it has one, else the number.
template <class T>
std::string MemberName(T value) {
    if constexpr (requires {
                      { EnumName(value) } -> std::convertible_to<std::string>;
                  }) {
        return std::string(EnumName(value));
    } else {
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    }
}

}  // namespace baize::core
