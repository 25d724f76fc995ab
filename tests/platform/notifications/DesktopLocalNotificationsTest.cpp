/*
 * Tests the desktop's notification plan, a JSON file of scheduled reminders with local fire times.
 * Schedule and CancelAll each rewrite the file, and a new instance reads it back, which is how a
 * launch from a notification finds its title. Because times are stored as local clock readings,
 * tests that schedule or parse them fix the time zone first. The rest covers plans that cannot be
 * read and writes that fail.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/time/LocalCalendar.h"
#include "platform/notifications/DesktopLocalNotifications.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace baize::platform {
namespace {

// Fixes the local time zone for one test.
class ScopedTimeZone {
public:
    // Copies the old value before setenv, since the pointer from getenv may not survive the
    // change. tzset makes the C library take up the new zone.
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            previous_ = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    // A variable that was not set before is removed again, because an empty TZ is not the same as
    // none. The second tzset keeps the test's zone from leaking into later tests.
    ~ScopedTimeZone() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Empty when TZ was not set at all.
    std::optional<std::string> previous_;
};

// Returns an empty string when the file cannot be opened, so a missing plan shows up as a failed
// comparison.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Fills the members a test does not care about with fixed values; the text is derived from the id,
// which makes a mixed-up entry visible.
ScheduledNotification Reminder(const std::string& id, std::time_t fire, const std::string& title) {
    return {id,
            fire,
            title,
            "Text of " + id,
            "default_push_snooker",
            "push_snooker",
            "push_snooker_big",
            {0.0f, 0.5f, 0.0f, 1.0f}};
}

// 2024-03-30 13:00 and 2024-03-31 13:00 in Central Europe, either side of the clock change.
constexpr std::time_t kSaturday = 1711800000;
// Only 82800 seconds, or 23 hours, after kSaturday, because the clocks go forward in between.
// Adding a fixed 24 hours would give 14:00 on Sunday.
constexpr std::time_t kSunday = 1711882800;

TEST(DesktopLocalNotificationsTest, ThePlanIsAFileOfLocalTimesThatCancellingEmpties) {
    // A POSIX rule that needs no zone database: one hour ahead of UTC, with summer time from the
    // last Sunday in March to the last Sunday in October.
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    baize::testing::TempDir dir;
    // Neither of the two folders exists yet, so the first write has to create both.
    const auto folder = dir.Path() / "data" / "baize";
    DesktopLocalNotifications notifications(folder);
    EXPECT_TRUE(notifications.Plan().empty());
    EXPECT_FALSE(std::filesystem::exists(notifications.File())) << "nothing written yet";
    notifications.Initialize();
    notifications.Schedule(Reminder("progressive_bonus_0", kSaturday, "Bonus \"ready\""));
    notifications.Schedule(Reminder("progressive_bonus_1", kSunday, "Bonus"));
    // An id already in the plan replaces its entry and keeps its place: the file below still has
    // two entries, the first now at 13:01 with the title "Again".
    notifications.Schedule(Reminder("progressive_bonus_0", kSaturday + 60, "Again"));
    EXPECT_EQ(Read(notifications.File()), R"({
  "scheduled": [
    {
      "channel": "default_push_snooker",
      "color": {
        "a": 1.0,
        "b": 0.0,
        "g": 0.5,
        "r": 0.0
      },
      "fire": "2024-03-30T13:01:00",
      "id": "progressive_bonus_0",
      "large_icon": "push_snooker_big",
      "small_icon": "push_snooker",
      "text": "Text of progressive_bonus_0",
      "title": "Again"
    },
    {
      "channel": "default_push_snooker",
      "color": {
        "a": 1.0,
        "b": 0.0,
        "g": 0.5,
        "r": 0.0
      },
      "fire": "2024-03-31T13:00:00",
      "id": "progressive_bonus_1",
      "large_icon": "push_snooker_big",
      "small_icon": "push_snooker",
      "text": "Text of progressive_bonus_1",
      "title": "Bonus"
    }
  ]
}
)");
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    // The mask leaves the permission bits alone. The created folder is open to its owner only.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // The plan is written under a temporary name first; after a successful write nothing of that
    // name is left.
    EXPECT_FALSE(std::filesystem::exists(notifications.File().string() + ".tmp"));

    // Read back the same, local times included.
    const auto plan = DesktopLocalNotifications::Parse(Read(notifications.File()));
    ASSERT_TRUE(plan);
    EXPECT_EQ(*plan, notifications.Plan());

    notifications.CancelAll();
    // Cancelling writes an empty list and does not delete the file.
    EXPECT_EQ(Read(notifications.File()), "{\n  \"scheduled\": []\n}\n");
}

TEST(DesktopLocalNotificationsTest, ALaunchIsReportedOnceWithTheStoredTitle) {
    ScopedTimeZone zone("UTC0");
    baize::testing::TempDir dir;
    {
        // Stands for an earlier run of the program. The block ends its life, so the next instance
        // can learn of the plan only from the file.
        DesktopLocalNotifications earlier(dir.Path());
        earlier.Schedule(Reminder("reactivator_0", kSaturday, "We miss you"));
        earlier.Schedule(Reminder("reactivator_1", kSunday, "Come back"));
    }
    DesktopLocalNotifications launched(dir.Path(), "reactivator_1");
    // A focus change at start clears the plan; the launch is known already.
    launched.CancelAll();
    // The title can only come from the stored plan, and CancelAll has already emptied that, so it
    // must have been looked up during construction. Taking the launch clears it, so the second
    // call gives nothing.
    EXPECT_EQ(launched.TakeLaunchNotification(),
              (LaunchNotification{"reactivator_1", "Come back"}));
    EXPECT_EQ(launched.TakeLaunchNotification(), std::nullopt);

    baize::testing::LogCapture capture;
    // The same id is now unknown, because CancelAll above left an empty plan in the file.
    DesktopLocalNotifications unknown(dir.Path(), "reactivator_1");
    EXPECT_EQ(unknown.TakeLaunchNotification(), std::nullopt);
    EXPECT_TRUE(
        capture.Contains("launched from notification 'reactivator_1', which the stored "
                         "plan does not hold"))
        << capture.Text();
}

TEST(DesktopLocalNotificationsTest, AnUnreadablePlanCountsAsEmpty) {
    ScopedTimeZone zone("UTC0");
    const char* const texts[] = {
        "not json",
        "[]",
        R"({"scheduled":{}})",
        R"({"scheduled":[{"id":"a","fire":"tomorrow"}]})",
        R"({"scheduled":[{"fire":"2024-03-30T13:00:00"}]})",
        R"({"scheduled":[{"id":"a","fire":"2024-13-30T13:00:00"}]})",
        R"({"scheduled":[7]})",
    };
    // Each text breaks one rule: not JSON, a root that is no object, a list that is no array, a
    // fire time that is no date, a missing id, a thirteenth month, an entry that is no object. A
    // single bad entry makes the whole plan count as empty.
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        baize::testing::TempDir dir;
        std::ofstream(dir.Path() / "notifications.json") << text;
        baize::testing::LogCapture capture;
        DesktopLocalNotifications notifications(dir.Path(), "a");
        EXPECT_TRUE(notifications.Plan().empty());
        EXPECT_EQ(notifications.TakeLaunchNotification(), std::nullopt);
        EXPECT_EQ(capture.Lines().size(), 2u) << capture.Text();  // the file, then the launch
        EXPECT_TRUE(capture.Contains("cannot be read as a plan; it counts as empty"));
    }
    // A plan without optional members still reads.
    const auto plan = DesktopLocalNotifications::Parse(
        R"({"scheduled":[{"id":"a","fire":"2024-03-30T12:00:00"}]})");
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->size(), 1u);
    // In UTC, 12:00 is the same instant as 13:00 in Central Europe, hence kSaturday.
    EXPECT_EQ((*plan)[0].fire, kSaturday);
    // A missing colour becomes opaque black, not transparent.
    EXPECT_EQ((*plan)[0].color, (NotificationColor{0.0f, 0.0f, 0.0f, 1.0f}));
}

TEST(DesktopLocalNotificationsTest, AFailedWriteLeavesThePreviousPlanWhole) {
    ScopedTimeZone zone("UTC0");
    baize::testing::TempDir dir;
    DesktopLocalNotifications notifications(dir.Path());
    notifications.Schedule(Reminder("reminder_0_1_0", kSaturday, "Play"));
    const std::string before = Read(notifications.File());
    // The temporary file's place is taken, so the new plan cannot be written.
    std::filesystem::create_directory(notifications.File().string() + ".tmp");
    baize::testing::LogCapture capture;
    // Both calls fail to write, since a directory cannot be opened as the temporary file. The
    // stored plan is replaced only by a finished one, so its bytes stay as they were.
    notifications.Schedule(Reminder("reminder_0_2_0", kSunday, "Play again"));
    notifications.CancelAll();
    EXPECT_TRUE(capture.Contains("plan not written")) << capture.Text();
    EXPECT_EQ(Read(notifications.File()), before);
}

}  // namespace
}  // namespace baize::platform
