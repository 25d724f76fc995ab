/*
 * Checks that SqlitePreferences keeps values across a close and reopen, saves pending changes when
 * destroyed, falls back to memory when the file is not a database, and loses no completed Save
 * when its process is killed. The last case runs the writer in a forked child that reports through
 * a pipe; the parent kills it, drains the pipe and compares the file with the last report.
 * IntegrityCheck looks at the file through its own SQLite connection.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <string>

#include "engine/prefs/SqlitePreferences.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace baize::engine {
namespace {

// Returns "ok" for a sound database and SQLite's error text if the query fails. Opening read-only
// means that a missing file is reported and not created.
std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            // The text belongs to the statement, so it is copied before finalize; the statement in
            // turn must be finalized before the connection can close.
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        } else {
            result = sqlite3_errmsg(db);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

TEST(SqlitePreferences, SavedValuesSurviveAReopen) {
    testing::TempDir dir;
    const auto file = dir.Path() / "nested" / "prefs.db";
    {
        SqlitePreferences prefs(file);
        ASSERT_TRUE(prefs.IsPersistent());
        prefs.SetInt("TutorialFinished", 1);
        prefs.SetInt("LastTutorialStep", 0);
        prefs.SetFloat("volume", 0.25f);
        prefs.SetString("LastCDNResponse", "{\"a_Android\": 3}");
        prefs.SetString("gone", "x");
        ASSERT_TRUE(prefs.Save());
        prefs.DeleteKey("gone");
        prefs.SetInt("LastTutorialStep", 4);
        ASSERT_TRUE(prefs.Save());
    }
    SqlitePreferences reopened(file);
    EXPECT_EQ(reopened.GetInt("TutorialFinished"), 1);
    // The default of -1 tells a missing key from the 0 that the first Save wrote.
    EXPECT_EQ(reopened.GetInt("LastTutorialStep", -1), 4);
    EXPECT_EQ(reopened.GetFloat("volume"), 0.25f);
    EXPECT_EQ(reopened.GetString("LastCDNResponse"), "{\"a_Android\": 3}");
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_EQ(IntegrityCheck(file), "ok");
}

TEST(SqlitePreferences, UnsavedChangesAreSavedWhenClosed) {
    testing::TempDir dir;
    const auto file = dir.Path() / "prefs.db";
    {
        SqlitePreferences prefs(file);
        prefs.SetInt("shop_was_seen_by_player", 1);
    }
    EXPECT_EQ(SqlitePreferences(file).GetInt("shop_was_seen_by_player"), 1);
}

TEST(SqlitePreferences, AFileThatIsNotADatabaseKeepsValuesInMemoryAndSaysSo) {
    testing::TempDir dir;
    const auto file = dir.Path() / "prefs.db";
    // 8192 bytes of 'x' carry no SQLite header, so the file cannot be read as a database.
    std::ofstream(file) << std::string(8192, 'x');
    testing::LogCapture log;
    SqlitePreferences prefs(file);
    EXPECT_FALSE(prefs.IsPersistent());
    EXPECT_TRUE(log.Contains("Preferences: cannot"));
    prefs.SetInt("k", 3);
    EXPECT_EQ(prefs.GetInt("k"), 3);
    EXPECT_FALSE(prefs.Save());  // never reported as saved
}

// A child writes and saves in a loop and reports each completed Save through a pipe; it is
// killed at some point during its writes. The file must then hold exactly one completed Save.
class SqlitePreferencesKilled : public ::testing::TestWithParam<int> {};

TEST_P(SqlitePreferencesKilled, EveryCompletedSaveIsThereAndTheFileIsSound) {
    testing::TempDir dir;
    const auto file = dir.Path() / "prefs.db";
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves only by _exit, so it never returns into the test runner or runs the
    // parent's exit handlers.
    if (child == 0) {
        close(reports[0]);
        // If an assertion ends the test early, the child is killed when the test process goes, and
        // is not left writing.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        SqlitePreferences prefs(file);
        for (std::int32_t i = 1; i < std::numeric_limits<std::int32_t>::max(); ++i) {
            prefs.SetInt("counter", i);
            prefs.SetString("counter text", std::to_string(i));
            prefs.SetFloat("half", static_cast<float>(i) / 2.0f);
            // Several pages per Save, so a kill can land in the middle of one.
            prefs.SetString("bulk", std::string(20000, static_cast<char>('a' + i % 26)));
            if (i % 2 == 0) {
                prefs.SetInt("even", i);
            } else {
                prefs.DeleteKey("even");
            }
            if (!prefs.Save() || write(reports[1], &i, sizeof i) != sizeof i) {
                _exit(2);
            }
        }
        _exit(0);
    }
    // The parent's copy of the write end must be closed, or the draining read below would wait
    // forever instead of seeing the end of the pipe.
    close(reports[1]);

    std::int32_t completed = 0;
    while (completed < GetParam()) {
        ASSERT_EQ(read(reports[0], &completed, sizeof completed),
                  static_cast<ssize_t>(sizeof completed));
    }
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::int32_t next = 0;
    // The child is dead, but reports may still be buffered: the loop above can stop at 17 while
    // the pipe holds 18 and 19, and completed must become 19.
    while (read(reports[0], &next, sizeof next) == static_cast<ssize_t>(sizeof next)) {
        completed = next;
    }
    close(reports[0]);

    EXPECT_EQ(IntegrityCheck(file), "ok");
    SqlitePreferences reopened(file);
    ASSERT_TRUE(reopened.IsPersistent());
    const std::int32_t counter = reopened.GetInt("counter", -1);
    // The last Save may have finished just before the kill, before it was reported.
    EXPECT_TRUE(counter == completed || counter == completed + 1)
        << "counter " << counter << ", completed " << completed;
    // The keys were set before the same Save, so they must agree with counter: 17 goes with "17",
    // 8.5, 20000 letters 'r' and no "even" key.
    EXPECT_EQ(reopened.GetString("counter text"), std::to_string(counter));
    EXPECT_EQ(reopened.GetFloat("half"), static_cast<float>(counter) / 2.0f);
    EXPECT_EQ(reopened.GetString("bulk"),
              std::string(20000, static_cast<char>('a' + counter % 26)));
    EXPECT_EQ(reopened.HasKey("even"), counter % 2 == 0);
}

INSTANTIATE_TEST_SUITE_P(AfterSaves, SqlitePreferencesKilled, ::testing::Values(1, 17, 60));

}  // namespace
}  // namespace baize::engine
