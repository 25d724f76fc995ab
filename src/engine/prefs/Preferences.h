#pragma once

#include <filesystem>
#include <string_view>

#include "engine/prefs/DataFolder.h"
#include "engine/prefs/IPreferences.h"
#include "engine/prefs/SqlitePreferences.h"

namespace baize::engine {

// The application's preferences: two SQLite files in one private folder. The keys that grant
// access to an account ("PLAYER_SID", "APPLE_TOKEN", "GuestID") live in a file only the user can
// read and their values are masked in every log line; all other keys live in the ordinary file.
class Preferences final : public IPreferences {
public:
    static constexpr std::string_view kStoreFileName = "preferences.db";
    static constexpr std::string_view kProtectedFileName = "protected.db";

    // `folder` defaults to the user's data folder.
    explicit Preferences(const std::filesystem::path& folder = UserDataFolder());

    static bool IsProtectedKey(std::string_view key);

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

    const SqlitePreferences& Store() const { return store_; }
    const SqlitePreferences& ProtectedStore() const { return protected_; }

private:
    IPreferences& For(std::string_view key);
    const IPreferences& For(std::string_view key) const;

    SqlitePreferences protected_;
    SqlitePreferences store_;
};

}  // namespace baize::engine
