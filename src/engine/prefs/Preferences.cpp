/*
 * Routes each preference call to one of two SQLite stores by key name: For() picks the protected
 * store for the names in kProtectedKeys and the ordinary store for the rest. String values of
 * protected keys also go to the Redactor, both when found at construction and when set. The two
 * files share no transaction.
 */
#include "engine/prefs/Preferences.h"

#include <array>

#include "engine/log/Log.h"
#include "engine/log/Redactor.h"
#include "engine/prefs/PrivateFiles.h"

namespace baize::engine {
namespace {

constexpr std::array<std::string_view, 3> kProtectedKeys = {"PLAYER_SID", "APPLE_TOKEN", "GuestID"};

// Runs before the stores open so the folder exists with its private mode first.
std::filesystem::path PreparedFolder(const std::filesystem::path& folder) {
    std::string error;
    if (!EnsurePrivateFolder(folder, error)) {
        // A failure is only logged. The path is returned regardless, and each store then makes its
        // own attempt to open its file.
        Log::Error("Preferences: ", error);
    }
    return folder;
}

}  // namespace

// protected_ is declared before store_ and so is initialized first, which runs PreparedFolder
// before either store opens. Swapping the members would let store_ create a missing folder with
// ordinary permissions.
Preferences::Preferences(const std::filesystem::path& folder)
    : protected_(PreparedFolder(folder) / kProtectedFileName, PreferenceFileAccess::OwnerOnly),
      store_(folder / kStoreFileName) {
    // Values saved by an earlier run never pass through SetString in this one, so they are
    // registered here.
    for (std::string_view key : kProtectedKeys) {
        const std::string value = protected_.GetString(std::string(key));
        if (!value.empty()) {
            Redactor::RegisterSecret(value);
        }
    }
}

bool Preferences::IsProtectedKey(std::string_view key) {
    for (std::string_view protectedKey : kProtectedKeys) {
        if (key == protectedKey) {
            return true;
        }
    }
    return false;
}

IPreferences& Preferences::For(std::string_view key) {
    return IsProtectedKey(key) ? static_cast<IPreferences&>(protected_) : store_;
}

const IPreferences& Preferences::For(std::string_view key) const {
    return IsProtectedKey(key) ? static_cast<const IPreferences&>(protected_) : store_;
}

std::int32_t Preferences::GetInt(const std::string& key, std::int32_t defaultValue) const {
    return For(key).GetInt(key, defaultValue);
}

float Preferences::GetFloat(const std::string& key, float defaultValue) const {
    return For(key).GetFloat(key, defaultValue);
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    return For(key).GetString(key, defaultValue);
}

void Preferences::SetInt(const std::string& key, std::int32_t value) {
    For(key).SetInt(key, value);
}

void Preferences::SetFloat(const std::string& key, float value) {
    For(key).SetFloat(key, value);
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    if (IsProtectedKey(key) && !value.empty()) {
        // Registered before the store receives the value, so anything logged while storing it is
        // already masked.
        Redactor::RegisterSecret(value);
    }
    For(key).SetString(key, value);
}

bool Preferences::HasKey(const std::string& key) const {
    return For(key).HasKey(key);
}

void Preferences::DeleteKey(const std::string& key) {
    For(key).DeleteKey(key);
}

bool Preferences::Save() {
    // Both saves run before their results are combined; a single && expression would skip the
    // ordinary store whenever the protected one fails. False can therefore mean that one of the
    // files was saved.
    const bool savedProtected = protected_.Save();
    const bool saved = store_.Save();
    return savedProtected && saved;
}

}  // namespace baize::engine
