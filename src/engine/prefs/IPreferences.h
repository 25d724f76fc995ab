#pragma once

#include <cstdint>
#include <string>

namespace baize::engine {

// Stored key-value preferences. Each key holds one int, float or string; a getter of another
// kind than the stored one, or of an absent key, gives the default. Changes are visible at once
// and become durable on Save().
class IPreferences {
public:
    virtual ~IPreferences() = default;

    virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key,
                                  const std::string& defaultValue = {}) const = 0;

    virtual void SetInt(const std::string& key, std::int32_t value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;

    // Writes every change made since the last Save; true once they are on disk.
    virtual bool Save() = 0;
};

}  // namespace baize::engine
