#pragma once

#include "engine/prefs/IPreferences.h"
#include "engine/prefs/PreferenceValue.h"

namespace baize::engine {

// Preferences held in memory only: a substitute for tests and for runs that must leave no trace.
class MemoryPreferences final : public IPreferences {
public:
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = {}) const override;
    void SetInt(const std::string& key, std::int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    bool Save() override;

    // How often Save() was called, so callers' tests can check they save at once.
    int SaveCount() const { return saveCount_; }

private:
    PreferenceMap values_;
    int saveCount_ = 0;
};

}  // namespace baize::engine
