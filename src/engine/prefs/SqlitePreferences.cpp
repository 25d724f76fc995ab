/*
 * Keeps preferences in a map backed by one SQLite table. Open() prepares the folder and file,
 * opens the connection and fills values_ through Load(); from then on getters read only the map.
 * Setters change values_ and record the change in pending_, which Save() replays in one
 * transaction. db_ stays set only if opening and loading both succeed; without it the values live
 * in memory and Save() returns false.
 */
#include "engine/prefs/SqlitePreferences.h"

#include <sqlite3.h>

#include <system_error>
#include <utility>

#include "engine/log/Log.h"
#include "engine/prefs/PrivateFiles.h"

namespace baize::engine {
namespace {

// The kind column holds the variant index, so a value reads back as the kind it was written.
constexpr int kIntKind = 0;
// Save() writes the variant's index() while Load() compares against these constants, so reordering
// the alternatives of PreferenceValue would misread existing files.
constexpr int kFloatKind = 1;
constexpr int kStringKind = 2;

// Finalizes its statement at scope exit. sqlite3_finalize ignores null, so a statement that was
// never prepared needs no special case.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    ~Statement() { sqlite3_finalize(handle); }
};

}  // namespace

// Owns the connection together with the two statements that Save() reuses for each change.
struct SqlitePreferences::Database {
    sqlite3* handle = nullptr;
    Statement upsert;
    Statement remove;

    ~Database() {
        // Member destructors run after this body, so the statements are finalized here to precede
        // the close. Setting the handles to null turns the later Statement destructors into
        // no-ops.
        sqlite3_finalize(upsert.handle);
        upsert.handle = nullptr;
        sqlite3_finalize(remove.handle);
        remove.handle = nullptr;
        sqlite3_close_v2(handle);
    }

    // SQLite leaves the handle null after an open only when it could not allocate the connection.
    std::string Error() const { return handle ? sqlite3_errmsg(handle) : "out of memory"; }

    bool Exec(const char* sql) {
        return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    bool Prepare(const char* sql, Statement& statement) {
        return sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement.handle,
                                  nullptr) == SQLITE_OK;
    }
};

SqlitePreferences::SqlitePreferences(std::filesystem::path file, PreferenceFileAccess access)
    : file_(std::move(file)) {
    Open(access);
}

SqlitePreferences::~SqlitePreferences() {
    if (!pending_.empty()) {
        // The result is dropped: changes that cannot be written at this point are lost with the
        // object.
        Save();
    }
}

// Each early return leaves db_ null, which is how the rest of the class recognises memory-only
// operation.
void SqlitePreferences::Open(PreferenceFileAccess access) {
    std::string error;
    const std::filesystem::path folder = file_.parent_path();
    if (access == PreferenceFileAccess::OwnerOnly) {
        // The file must exist with its narrow mode before SQLite opens it, because SQLite would
        // create it with its default permissions. A bare file name has an empty parent path and
        // needs no folder.
        if ((!folder.empty() && !EnsurePrivateFolder(folder, error)) ||
            !EnsurePrivateFile(file_, error)) {
            Log::Error("Preferences: cannot prepare protected file: ", error);
            return;
        }
    } else if (!folder.empty()) {
        std::error_code failure;
        std::filesystem::create_directories(folder, failure);
        if (failure) {
            Log::Error("Preferences: cannot create ", folder.string(), ": ", failure.message());
            return;
        }
    }

    // Held locally until the setup is complete, so every return below closes the connection.
    // SQLite can hand back a handle even when opening fails, and that one needs closing too.
    auto db = std::make_unique<Database>();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
    if (sqlite3_open_v2(file_.c_str(), &db->handle, flags, nullptr) != SQLITE_OK) {
        Log::Error("Preferences: cannot open ", file_.string(), ": ", db->Error());
        return;
    }
    sqlite3_extended_result_codes(db->handle, 1);
    // Calls wait up to 2000 ms for another connection's lock before they report that the database
    // is busy.
    sqlite3_busy_timeout(db->handle, 2000);
    // WAL with full sync: a committed Save survives a crash, and a torn write never shows.
    const bool ready =
        db->Exec("PRAGMA journal_mode=WAL") && db->Exec("PRAGMA synchronous=FULL") &&
        db->Exec(
            "CREATE TABLE IF NOT EXISTS preferences ("
            "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)") &&
        db->Prepare(
            "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3) "
            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
            db->upsert) &&
        db->Prepare("DELETE FROM preferences WHERE key = ?1", db->remove);
    // The && chain stops at the first failure, so Error() still describes the step that failed.
    if (!ready) {
        Log::Error("Preferences: cannot use ", file_.string(), ": ", db->Error());
        return;
    }
    // Load() works through db_, so ownership moves before it runs. If reading stops midway, the
    // partial values are dropped and db_ is released, which keeps a later Save() from writing to a
    // file that was not fully read. The error text is taken first because it needs the connection.
    db_ = std::move(db);
    if (!Load()) {
        Log::Error("Preferences: cannot read ", file_.string(), ": ", db_->Error());
        values_.clear();
        db_.reset();
    }
}

bool SqlitePreferences::Load() {
    Statement select;
    if (!db_->Prepare("SELECT key, kind, value FROM preferences", select)) {
        return false;
    }
    int step;
    while ((step = sqlite3_step(select.handle)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.handle, 0));
        // The byte count is asked for after the text, so it refers to the UTF-8 form just fetched.
        // Passing the length explicitly keeps zero bytes inside a key, and the same holds for
        // string values below.
        std::string key(keyText ? keyText : "", sqlite3_column_bytes(select.handle, 0));
        switch (sqlite3_column_int(select.handle, 1)) {
        case kIntKind:
            values_[key] = static_cast<std::int32_t>(sqlite3_column_int64(select.handle, 2));
            break;
        case kFloatKind:
            values_[key] = static_cast<float>(sqlite3_column_double(select.handle, 2));
            break;
        case kStringKind: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.handle, 2));
            values_[key] = std::string(text ? text : "", sqlite3_column_bytes(select.handle, 2));
            break;
        }
        default:
            // The row stays in the file but is absent from values_, so HasKey() is false and
            // getters return their default.
            Log::Warning("Preferences: skipping key ", key, " of an unknown kind");
            break;
        }
    }
    // The loop also ends on an error, and only SQLITE_DONE means that all rows were read.
    return step == SQLITE_DONE;
}

bool SqlitePreferences::IsPersistent() const {
    return db_ != nullptr;
}

std::int32_t SqlitePreferences::GetInt(const std::string& key, std::int32_t defaultValue) const {
    return PreferenceOr(values_, key, defaultValue);
}

float SqlitePreferences::GetFloat(const std::string& key, float defaultValue) const {
    return PreferenceOr(values_, key, defaultValue);
}

std::string SqlitePreferences::GetString(const std::string& key,
                                         const std::string& defaultValue) const {
    return PreferenceOr(values_, key, defaultValue);
}

void SqlitePreferences::Set(const std::string& key, PreferenceValue value) {
    // values_ takes a copy and pending_ the moved original. Repeated sets of one key before a Save
    // collapse into the last value.
    values_[key] = value;
    pending_[key] = std::move(value);
}

void SqlitePreferences::SetInt(const std::string& key, std::int32_t value) {
    Set(key, value);
}

void SqlitePreferences::SetFloat(const std::string& key, float value) {
    Set(key, value);
}

void SqlitePreferences::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

bool SqlitePreferences::HasKey(const std::string& key) const {
    return values_.contains(key);
}

void SqlitePreferences::DeleteKey(const std::string& key) {
    // Deleting an absent key leaves nothing to save. A key set and deleted between two saves still
    // records a deletion, which simply matches no row if the key was never written.
    if (values_.erase(key) > 0) {
        pending_[key] = std::nullopt;
    }
}

bool SqlitePreferences::Save() {
    if (!db_) {
        return false;
    }
    if (pending_.empty()) {
        return true;
    }
    // Takes the write lock at once, so a locked database fails here before any change is applied
    // rather than partway through.
    if (!db_->Exec("BEGIN IMMEDIATE")) {
        Log::Error("Preferences: cannot save ", file_.string(), ": ", db_->Error());
        return false;
    }
    bool ok = true;
    for (const auto& [key, change] : pending_) {
        sqlite3_stmt* statement = change ? db_->upsert.handle : db_->remove.handle;
        // The statements are shared between changes. SQLite rejects binding on a statement that
        // has been stepped and not reset, and clearing removes the previous change's values.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (change) {
            sqlite3_bind_int(statement, 2, static_cast<int>(change->index()));
            if (const auto* i = std::get_if<std::int32_t>(&*change)) {
                sqlite3_bind_int64(statement, 3, *i);
            } else if (const auto* f = std::get_if<float>(&*change)) {
                // Every finite float is exactly representable as a double, so the cast back in
                // Load() restores the same value.
                sqlite3_bind_double(statement, 3, static_cast<double>(*f));
            } else {
                const auto& s = std::get<std::string>(*change);
                sqlite3_bind_text64(statement, 3, s.data(), s.size(), SQLITE_TRANSIENT,
                                    SQLITE_UTF8);
            }
        }
        const int step = sqlite3_step(statement);
        // Resetting right after the step leaves no statement active when COMMIT or ROLLBACK runs.
        sqlite3_reset(statement);
        if (step != SQLITE_DONE) {
            ok = false;
            break;
        }
    }
    if (ok && db_->Exec("COMMIT")) {
        // Cleared only after the commit succeeds. After a failure the changes stay in pending_,
        // and the next Save() tries them all again.
        pending_.clear();
        return true;
    }
    // Logged before the rollback, which would replace the connection's error message.
    Log::Error("Preferences: cannot save ", file_.string(), ": ", db_->Error());
    db_->Exec("ROLLBACK");
    return false;
}

}  // namespace baize::engine
