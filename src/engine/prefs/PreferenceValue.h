#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace baize::engine {

// One stored value; the alternative's index is the kind written to disk.
using PreferenceValue = std::variant<std::int32_t, float, std::string>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

template <class T>
T PreferenceOr(const PreferenceMap& values, const std::string& key, const T& defaultValue) {
    const auto it = values.find(key);
    if (it == values.end()) {
        return defaultValue;
    }
    if (const T* value = std::get_if<T>(&it->second)) {
        return *value;
    }
    return defaultValue;
}

}  // namespace baize::engine
