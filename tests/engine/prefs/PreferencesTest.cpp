/*
 * Checks that account secrets sit in their own owner-only database, apart from the ordinary store
 * and out of the log, and that the data and config folders follow the environment. The fixture
 * names a folder that does not exist yet; a test opens a Preferences there, sets values, saves,
 * and then looks from outside at file modes, raw bytes or captured log lines. A second Preferences
 * on the same folder plays the part of a later run. The Redactor's secrets are shared by the whole
 * process, so the fixture forgets them after each test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/log/Log.h"
#include "engine/log/Redactor.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/Preferences.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace baize::engine {
namespace {

// Uses lstat, so a symbolic link reports on itself and not on its target. The mask drops the file
// type and keeps the permission bits with setuid, setgid and sticky. A failed lstat fails the test
// and returns 0.
mode_t ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// A file that cannot be opened gives an empty string, so a write-ahead log that is already gone
// adds nothing.
std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sets a permissive umask for the test's length, so modes come from the code and not the umask.
struct OpenUmask {
    // umask returns the mask it replaces. The mask belongs to the whole process and would
    // otherwise carry over into later tests.
    mode_t previous = umask(0);
    ~OpenUmask() { umask(previous); }
};

class PreferencesTest : public ::testing::Test {
protected:
    void TearDown() override { Redactor::ForgetAllSecrets(); }

    testing::TempDir dir;
    // Declared after dir because its initializer reads it. Neither level exists at first, so
    // Preferences has to create both.
    std::filesystem::path folder = dir.Path() / "share" / "baize";
};

TEST_F(PreferencesTest, ProtectedKeysAreExactlyTheAccountSecrets) {
    for (const char* key : {"PLAYER_SID", "APPLE_TOKEN", "GuestID"}) {
        EXPECT_TRUE(Preferences::IsProtectedKey(key)) << key;
    }
    // Near misses such as another case or a trailing space must fail, so the match is on the exact
    // key.
    for (const char* key : {"PLAYER_ID", "APPLE_USERID", "guestid", "PLAYER_SID ", "GUEST"}) {
        EXPECT_FALSE(Preferences::IsProtectedKey(key)) << key;
    }
}

TEST_F(PreferencesTest, ProtectedFileAndFolderAreOwnerOnlyEvenUnderAnOpenUmask) {
    OpenUmask open;
    Preferences prefs(folder);
    prefs.SetString("PLAYER_SID", "sess-1234567890");
    ASSERT_TRUE(prefs.Save());

    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(folder / Preferences::kProtectedFileName), 0600u);
    // The write-ahead log holds the secret before a checkpoint: it must be as closed as the file.
    for (const char* suffix : {"-wal", "-shm"}) {
        // += appends to the file name itself, where / would name an entry inside it. SQLite
        // removes both companions when the last connection closes, so prefs must still be alive
        // here.
        auto companion = folder / Preferences::kProtectedFileName;
        companion += suffix;
        ASSERT_TRUE(std::filesystem::exists(companion)) << companion;
        EXPECT_EQ(ModeOf(companion), 0600u) << companion;
    }
}

TEST_F(PreferencesTest, LooseModesLeftFromBeforeAreNarrowed) {
    OpenUmask open;
    std::filesystem::create_directories(folder);
    chmod(folder.c_str(), 0755);
    std::ofstream(folder / Preferences::kProtectedFileName).close();
    chmod((folder / Preferences::kProtectedFileName).c_str(), 0644);

    Preferences prefs(folder);
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(folder / Preferences::kProtectedFileName), 0600u);
    EXPECT_TRUE(prefs.ProtectedStore().IsPersistent());
}

TEST_F(PreferencesTest, ASymlinkInPlaceOfTheProtectedFileIsRefused) {
    std::filesystem::create_directories(folder);
    const auto elsewhere = dir.Path() / "elsewhere.db";
    // An empty file would open as a new database if the link were followed; the size check at the
    // end shows that nothing was written through it.
    std::ofstream(elsewhere).close();
    std::filesystem::create_symlink(elsewhere, folder / Preferences::kProtectedFileName);

    testing::LogCapture log;
    Preferences prefs(folder);
    EXPECT_FALSE(prefs.ProtectedStore().IsPersistent());
    EXPECT_TRUE(log.Contains("symbolic link"));
    prefs.SetString("GuestID", "guest-abcdef");
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(std::filesystem::file_size(elsewhere), 0u);
}

TEST_F(PreferencesTest, SecretsAreKeptApartFromTheOrdinaryStoreAndSurviveAReopen) {
    const std::string sid = "SID-7f3a9c1e55d2";
    const std::string token = "eyJhbGciOiJSUzI1NiJ9.apple";
    const std::string guest = "guest-0a1b2c3d4e";
    {
        Preferences prefs(folder);
        prefs.SetString("PLAYER_SID", sid);
        prefs.SetInt("PLAYER_ID", 4711);
        prefs.SetString("APPLE_TOKEN", token);
        prefs.SetString("APPLE_USERID", "apple-user");
        prefs.SetString("GuestID", guest);
        ASSERT_TRUE(prefs.Save());

        EXPECT_TRUE(prefs.ProtectedStore().HasKey("PLAYER_SID"));
        EXPECT_FALSE(prefs.Store().HasKey("PLAYER_SID"));
        EXPECT_FALSE(prefs.ProtectedStore().HasKey("PLAYER_ID"));
        EXPECT_TRUE(prefs.Store().HasKey("PLAYER_ID"));
    }
    // Read once prefs is closed. The log is added because saved rows may sit there until a
    // checkpoint.
    const std::string ordinary =
        FileBytes(folder / Preferences::kStoreFileName) + FileBytes(folder / "preferences.db-wal");
    for (const std::string& secret : {sid, token, guest}) {
        EXPECT_EQ(ordinary.find(secret), std::string::npos) << secret;
    }
    // Proves that the search can find a stored value; without it the checks above would also pass
    // on an empty read.
    EXPECT_NE(ordinary.find("apple-user"), std::string::npos);

    Preferences reopened(folder);
    EXPECT_EQ(reopened.GetString("PLAYER_SID"), sid);
    EXPECT_EQ(reopened.GetInt("PLAYER_ID"), 4711);
    EXPECT_EQ(reopened.GetString("APPLE_TOKEN"), token);
    EXPECT_EQ(reopened.GetString("GuestID"), guest);

    reopened.DeleteKey("PLAYER_SID");
    EXPECT_FALSE(reopened.HasKey("PLAYER_SID"));
}

TEST_F(PreferencesTest, SecretValuesNeverReachALogLine) {
    const std::string sid = "SID-0123456789abcdef";
    {
        Preferences prefs(folder);
        prefs.SetString("PLAYER_SID", sid);
        prefs.Save();
    }
    // A fresh run: the value known only from disk is masked too.
    Redactor::ForgetAllSecrets();
    // The Redactor now knows nothing, so opening the store or reading the value has to register it
    // before Log::Info writes the line.
    Preferences prefs(folder);
    testing::LogCapture log;
    Log::Info("resuming with ", prefs.GetString("PLAYER_SID"));
    EXPECT_FALSE(log.Contains(sid));
    EXPECT_TRUE(log.Contains(std::string(Redactor::kMask)));
}

TEST(DataFolder, FollowsTheXdgRule) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An empty or relative XDG value counts as unset: "relative/dir" gives way to .local/share
    // under the home folder. The name baize is appended in each case.
    const Case cases[] = {
        {"/data/alice", "/home/alice", "/data/alice/baize"},
        {nullptr, "/home/alice", "/home/alice/.local/share/baize"},
        {"", "/home/alice", "/home/alice/.local/share/baize"},
        {"relative/dir", "/home/alice", "/home/alice/.local/share/baize"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResolveUserDataFolder(c.xdg, c.home), std::filesystem::path(c.expected))
            << (c.xdg ? c.xdg : "(unset)");
    }
    // Without HOME the password database still gives an absolute folder.
    EXPECT_TRUE(ResolveUserDataFolder(nullptr, nullptr).is_absolute());
}

TEST(DataFolder, ConfigFolderFollowsItsOwnXdgVariable) {
    EXPECT_EQ(ResolveUserConfigFolder("/cfg/alice", "/home/alice"),
              std::filesystem::path("/cfg/alice/baize"));
    EXPECT_EQ(ResolveUserConfigFolder(nullptr, "/home/alice"),
              std::filesystem::path("/home/alice/.config/baize"));
    EXPECT_EQ(ResolveUserConfigFolder("cfg", "/home/alice"),
              std::filesystem::path("/home/alice/.config/baize"));
}

}  // namespace
}  // namespace baize::engine
