#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "engine/prefs/IPreferences.h"
#include "engine/prefs/PreferenceValue.h"

namespace baize::engine {

enum class PreferenceFileAccess {
    Shared,     // the usual permissions of the user's files
    OwnerOnly,  // the file (and its journal) readable and writable by the owner alone
};

// Preferences in one SQLite file (write-ahead log, full sync). Values are read once at open and
// kept in memory; Save() writes the changes since the last Save in one transaction, so after a
// crash the file holds exactly the state of some completed Save. Pending changes are saved when
// the object is destroyed.
class SqlitePreferences final : public IPreferences {
public:
    explicit SqlitePreferences(std::filesystem::path file,
                               PreferenceFileAccess access = PreferenceFileAccess::Shared);
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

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

    // False when the file could not be opened: values then live in memory only.
    bool IsPersistent() const;
    const std::filesystem::path& Path() const { return file_; }

private:
    struct Database;

    void Set(const std::string& key, PreferenceValue value);
    void Open(PreferenceFileAccess access);
    bool Load();

    std::filesystem::path file_;
    std::unique_ptr<Database> db_;
    PreferenceMap values_;
    // Changes not yet saved; an empty optional is a deletion.
    std::map<std::string, std::optional<PreferenceValue>, std::less<>> pending_;
};

}  // namespace baize::engine
