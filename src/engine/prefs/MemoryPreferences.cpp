/*
 * Serves every call from one in-memory map; typed reads go through PreferenceOr, so a key holding
 * another kind yields the default.
 */
#include "engine/prefs/MemoryPreferences.h"

namespace baize::engine {

std::int32_t MemoryPreferences::GetInt(const std::string& key, std::int32_t defaultValue) const {
    return PreferenceOr(values_, key, defaultValue);
}

float MemoryPreferences::GetFloat(const std::string& key, float defaultValue) const {
    return PreferenceOr(values_, key, defaultValue);
}

std::string MemoryPreferences::GetString(const std::string& key,
                                         const std::string& defaultValue) const {
    return PreferenceOr(values_, key, defaultValue);
}

void MemoryPreferences::SetInt(const std::string& key, std::int32_t value) {
    values_[key] = value;
}

void MemoryPreferences::SetFloat(const std::string& key, float value) {
    // Assignment replaces the stored kind as well: after SetInt("a", 1), SetFloat("a", 2) makes
    // GetInt("a") return its default.
    values_[key] = value;
}

void MemoryPreferences::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
}

bool MemoryPreferences::HasKey(const std::string& key) const {
    return values_.contains(key);
}

void MemoryPreferences::DeleteKey(const std::string& key) {
    values_.erase(key);
}

bool MemoryPreferences::Save() {
    // Counts every call, even when nothing changed since the previous one.
    ++saveCount_;
    return true;
}

}  // namespace baize::engine
