/*
 * Checks which reminders are planned, and for when, as the application loses focus. The fixture
 * fixes the time zone, boots the client and switches the bonus feature on; LoseFocus then sets the
 * clock and the bonus model and sends the signal that builds the plan. The tests read the result
 * from the recorded plan by id, in order or as local time. Some times are drawn at random, so
 * those tests repeat the cycle and check ranges instead of exact values.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/time/LocalCalendar.h"
#include "core/models/AppTutorialModel.h"
#include "core/models/DailyBonusModel.h"
#include "core/models/FeaturesAvailabilityModel.h"
#include "core/signals/AppFlowSignals.h"
#include "shell/ClientRootFixture.h"
#include "shell/localnotifications/ILocalNotificationService.h"

namespace baize::shell {
namespace {

using common::LocalCalendar;

constexpr int kHour = 3600;

// The reminder plan in Central European time (summer time from the last Sunday of March).
class NotificationPlanTest : public testing::ClientRootFixture {
protected:
    // The zone is set before the client boots, so nothing computes a local time in the machine's
    // own zone first.
    NotificationPlanTest() {
        // The old value is copied, because the pointer from getenv may no longer be valid after
        // setenv.
        if (const char* old = std::getenv("TZ")) {
            previousZone_ = old;
        }
        // The sign is reversed in this notation: "CET-1" is one hour ahead of UTC. "M3.5.0" means
        // month 3, last week, Sunday, and "/3" moves the autumn change to 03:00 from the default
        // 02:00.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        // Called after each change of TZ, here and in the destructor, so that LocalCalendar works
        // with the new zone.
        LocalCalendar::Refresh();
        BootAndLoad();
        Get<core::FeaturesAvailabilityModel>()->AddFeature("progressive_bonus", true);
    }
    ~NotificationPlanTest() override {
        // An unset variable is restored as unset, since an empty TZ does not mean the same as
        // none.
        if (previousZone_) {
            setenv("TZ", previousZone_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        LocalCalendar::Refresh();
    }

    // A local date and time in March or April 2024.
    static std::time_t At(int month, int day, int hour, int minute = 0) {
        std::tm fields{};
        // The tm fields count years from 1900 and months from 0, so April is 3.
        fields.tm_year = 2024 - 1900;
        fields.tm_mon = month - 1;
        fields.tm_mday = day;
        fields.tm_hour = hour;
        fields.tm_min = minute;
        return LocalCalendar::FromFields(fields);
    }

    // Closes the application at `now` with the bonus last collected at `lastAward`.
    void LoseFocus(std::time_t now, std::time_t lastAward, std::int64_t interval = 86400) {
        // The clock and the model are filled in before the signal, because the plan is computed
        // from them while it is dispatched.
        clock->now = std::chrono::system_clock::from_time_t(now);
        auto bonus = Get<core::DailyBonusModel>();
        bonus->LocalLastProgressiveBonusAwardedTimestamp = lastAward;
        bonus->BonusIntervalDuration = interval;
        Get<core::AppOutOfFocusSignal>()->Dispatch();
    }

    // Local fire time of each scheduled reminder by id.
    std::map<std::string, std::string> Times() const {
        std::map<std::string, std::string> times;
        for (const auto& n : notifications->plan) {
            // Keyed by id, so a duplicate id would show up only in Ids, which keeps the full list
            // and its order.
            times[n.id] = LocalCalendar::IsoLocal(n.fire);
        }
        return times;
    }
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const auto& n : notifications->plan) {
            ids.push_back(n.id);
        }
        return ids;
    }
    std::time_t Fire(const std::string& id) const {
        for (const auto& n : notifications->plan) {
            if (n.id == id) {
                return n.fire;
            }
        }
        // Marks the test as failed but lets it go on; the fatal macros cannot be used in a
        // function that returns a value.
        ADD_FAILURE() << "no " << id;
        return 0;
    }

    // Empty when TZ was not set before the test.
    std::optional<std::string> previousZone_;
};

// In the order of scheduling, which the tests compare as well. The three bonus reminders come
// first, so a test can leave them out by starting at index 3, and the tutorial reminder comes
// last.
const std::vector<std::string> kFullPlan = {
    "progressive_bonus_0", "progressive_bonus_1", "progressive_bonus_2", "reminder_0_1_0",
    "reminder_0_2_0",      "reminder_1_0_0",      "reminder_1_0_1",      "reminder_1_1_0",
    "reminder_1_1_1",      "reminder_1_2_0",      "reminder_1_2_1",      "reactivator_0",
    "reactivator_1",       "tutorial_reminder"};

TEST_F(NotificationPlanTest, BonusDueAtOneAndEveryReminderInItsWindow) {
    // Collected yesterday at 13:00, closed at 09:00 on Tuesday 2024-04-09.
    int before = 0;
    int after = 0;
    // The times of the "reminder_" entries are random, so one run could meet the limits by luck.
    for (int run = 0; run < 60; ++run) {
        LoseFocus(At(4, 9, 9), At(4, 8, 13));
        ASSERT_EQ(Ids(), kFullPlan);
        const auto times = Times();
        // Collected on the 8th at 13:00 plus 86400 seconds makes the 9th at 13:00; the next two
        // follow on the days after at the same hour.
        EXPECT_EQ(times.at("progressive_bonus_0"), "2024-04-09T13:00:00");
        EXPECT_EQ(times.at("progressive_bonus_1"), "2024-04-10T13:00:00");
        EXPECT_EQ(times.at("progressive_bonus_2"), "2024-04-11T13:00:00");
        // Six days after closing, at fixed hours that do not depend on the closing time.
        EXPECT_EQ(times.at("reactivator_0"), "2024-04-15T12:00:00");
        EXPECT_EQ(times.at("reactivator_1"), "2024-04-15T16:00:00");
        // Two hours after closing: 09:00 becomes 11:00.
        EXPECT_EQ(times.at("tutorial_reminder"), "2024-04-09T11:00:00");
        for (int k = 1; k <= 2; ++k) {
            const std::time_t fire = Fire("reminder_0_" + std::to_string(k) + "_0");
            EXPECT_EQ(LocalCalendar::IsoLocal(fire).substr(0, 10),
                      LocalCalendar::IsoLocal(At(4, 9 + k, 12)).substr(0, 10));
            const int t = LocalCalendar::TimeOfDay(fire);
            // Two hours around the bonus at 13:00 stay free, which cuts the day from 10:00 to
            // 22:00 into 10:00 to 11:00 and 15:00 to 22:00.
            const bool inBefore = t >= 10 * kHour && t < 11 * kHour;
            const bool inAfter = t >= 15 * kHour && t < 22 * kHour;
            EXPECT_TRUE(inBefore || inAfter) << LocalCalendar::IsoLocal(fire);
            before += inBefore;
            after += inAfter;
        }
        for (int i = 0; i < 3; ++i) {
            // This group starts three days after the first bonus reminder: 9 + 3 = 12, then the
            // 13th and 14th, with an early and a late reminder on each day.
            const std::string day = "2024-04-" + std::to_string(12 + i);
            const std::time_t early = Fire("reminder_1_" + std::to_string(i) + "_0");
            const std::time_t late = Fire("reminder_1_" + std::to_string(i) + "_1");
            EXPECT_EQ(LocalCalendar::IsoLocal(early).substr(0, 10), day);
            EXPECT_EQ(LocalCalendar::IsoLocal(late).substr(0, 10), day);
            EXPECT_GE(LocalCalendar::TimeOfDay(early), 10 * kHour);
            // The early window ends at 14:30 and the late one starts at 17:30, so two reminders of
            // a day are at least three hours apart.
            EXPECT_LT(LocalCalendar::TimeOfDay(early), 14 * kHour + 30 * 60);
            EXPECT_GE(LocalCalendar::TimeOfDay(late), 17 * kHour + 30 * 60);
            EXPECT_LT(LocalCalendar::TimeOfDay(late), 22 * kHour);
        }
    }
    // One hour before, seven after: both windows are drawn from.
    EXPECT_GT(before, 0);
    // Sixty runs with two reminders give 120 draws. Spread evenly over the eight hours, about 15
    // fall before the bonus and 105 after it, so both checks have a wide margin.
    EXPECT_GT(after, before);
}

TEST_F(NotificationPlanTest, TextsAreDrawnFromTheKeysTheVocabularyHas) {
    // Keys are drawn at random, so a number out of range may show up only after several plans.
    for (int run = 0; run < 40; ++run) {
        LoseFocus(At(4, 9, 9), At(4, 8, 13));
        for (const auto& n : notifications->plan) {
            // A key outside 1 .. count - 2 would show as the key itself.
            EXPECT_EQ(n.title.rfind("IDS_", 0), std::string::npos) << n.id << ": " << n.title;
            EXPECT_EQ(n.text.rfind("IDS_", 0), std::string::npos) << n.id << ": " << n.text;
        }
    }
    // The last entry is the tutorial reminder, whose title is fixed and can be compared exactly.
    EXPECT_EQ(notifications->plan.back().title, "Learn the game in minutes");
}

TEST_F(NotificationPlanTest, TheBonusReminderMovesIntoDecentHours) {
    struct Case {
        const char* what;
        std::time_t now;
        std::time_t lastAward;
        const char* bonus;
        // Date only, as the time within that day is random.
        const char* firstTierTwoDay;
    };
    // A bonus due at 13:00 after closing at 12:30 waits until a full hour has passed, 13:30. Times
    // before 10:00 move up to 10:00, times after 22:00 to 10:00 the next day, and 22:00 itself
    // still counts as allowed. Without an earlier award the bonus is due 24 hours after closing.
    const Case cases[] = {
        {"due within the hour after closing", At(4, 9, 12, 30), At(4, 8, 13), "2024-04-09T13:30:00",
         "2024-04-12"},
        {"due at 23:15", At(4, 9, 9), At(4, 8, 23, 15), "2024-04-10T10:00:00", "2024-04-13"},
        {"due at 07:00", At(4, 9, 5), At(4, 8, 7), "2024-04-09T10:00:00", "2024-04-12"},
        {"due at 22:00 exactly", At(4, 9, 9), At(4, 8, 22), "2024-04-09T22:00:00", "2024-04-12"},
        {"never collected", At(4, 9, 20), 0, "2024-04-10T20:00:00", "2024-04-13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoseFocus(c.now, c.lastAward);
        EXPECT_EQ(Times().at("progressive_bonus_0"), c.bonus);
        // Follows the moved bonus day, not the original one: 23:15 on the 9th becomes the 10th, so
        // this group starts on the 13th.
        EXPECT_EQ(Times().at("reminder_1_0_0").substr(0, 10), c.firstTierTwoDay);
    }
    // With the bonus at 10:00 the window before it is empty.
    for (int run = 0; run < 40; ++run) {
        LoseFocus(At(4, 9, 5), At(4, 8, 7));
        for (const char* id : {"reminder_0_1_0", "reminder_0_2_0"}) {
            const int t = LocalCalendar::TimeOfDay(Fire(id));
            // Two hours after the bonus at 10:00 is 12:00, and nothing can be drawn before it.
            EXPECT_GE(t, 12 * kHour) << id;
            EXPECT_LT(t, 22 * kHour) << id;
        }
    }
}

TEST_F(NotificationPlanTest, TutorialReminderOnlyWhileTheTutorialIsUnfinished) {
    LoseFocus(At(4, 9, 21, 30), At(4, 9, 8));
    // Two hours after 21:30 would be 23:30, too late in the evening, so the reminder moves to
    // 10:00 the next day.
    EXPECT_EQ(Times().at("tutorial_reminder"), "2024-04-10T10:00:00");
    Get<core::AppTutorialModel>()->FinishTutorial();
    LoseFocus(At(4, 9, 21, 30), At(4, 9, 8));
    EXPECT_EQ(Times().count("tutorial_reminder"), 0u);
    // Only the tutorial entry is gone; the rest of the plan keeps its size.
    EXPECT_EQ(Ids().size(), kFullPlan.size() - 1);
}

TEST_F(NotificationPlanTest, WithoutTheBonusFeatureOnlyItsRemindersAreLeftOut) {
    // Overrides the value the fixture set after booting.
    Get<core::FeaturesAvailabilityModel>()->AddFeature("progressive_bonus", false);
    LoseFocus(At(4, 9, 9), At(4, 8, 13));
    // Skips the three bonus entries at the front; the others are planned as before.
    EXPECT_EQ(Ids(), std::vector<std::string>(kFullPlan.begin() + 3, kFullPlan.end()));
}

TEST_F(NotificationPlanTest, PushesOffCancelTheOldPlanAndScheduleNothing) {
    LoseFocus(At(4, 9, 9), At(4, 8, 13));
    ASSERT_FALSE(notifications->plan.empty());
    Get<ILocalNotificationService>()->SetPushesEnabled(false);
    // Read after the switch was turned off, so a cancel made by the switch itself would not be
    // counted below.
    const int cancels = notifications->cancelCalls;
    LoseFocus(At(4, 9, 10), At(4, 8, 13));
    EXPECT_TRUE(notifications->plan.empty());
    // Losing focus cancels the old plan once even with pushes off; without that, reminders planned
    // earlier would still fire.
    EXPECT_EQ(notifications->cancelCalls, cancels + 1);
    Get<ILocalNotificationService>()->SetPushesEnabled(true);
    LoseFocus(At(4, 9, 10), At(4, 8, 13));
    // Switching on again brings the complete plan back at the next loss of focus.
    EXPECT_EQ(Ids(), kFullPlan);
}

TEST_F(NotificationPlanTest, RegainingTheFocusCancelsEverything) {
    LoseFocus(At(4, 9, 9), At(4, 8, 13));
    ASSERT_EQ(notifications->plan.size(), kFullPlan.size());
    // Coming back to the application makes its reminders pointless, and a new plan is built at the
    // next loss of focus.
    Get<core::AppInFocusSignal>()->Dispatch();
    EXPECT_TRUE(notifications->plan.empty());
}

TEST_F(NotificationPlanTest, AClockChangeInsideThePlanKeepsWallClockTimes) {
    // Summer time starts on Sunday 2024-03-31 at 02:00.
    LoseFocus(At(3, 30, 9), At(3, 29, 13));
    const auto times = Times();
    EXPECT_EQ(times.at("progressive_bonus_0"), "2024-03-30T13:00:00");
    EXPECT_EQ(times.at("progressive_bonus_1"), "2024-03-31T13:00:00");
    EXPECT_EQ(times.at("progressive_bonus_2"), "2024-04-01T13:00:00");
    // The day of the change has only 23 hours. Adding a fixed 86400 seconds would put the second
    // reminder at 14:00 local time.
    EXPECT_EQ(Fire("progressive_bonus_1") - Fire("progressive_bonus_0"), 23 * kHour);
    // Six calendar days after 30 March, still at noon although the clock has moved in between.
    EXPECT_EQ(times.at("reactivator_0"), "2024-04-05T12:00:00");
    for (const char* id : {"reminder_0_1_0", "reminder_1_0_0", "reminder_1_0_1"}) {
        const int t = LocalCalendar::TimeOfDay(Fire(id));
        EXPECT_GE(t, 10 * kHour) << id;
        EXPECT_LT(t, 22 * kHour) << id;
    }
    // The first of these reminders falls on the day of the change itself and must keep its date.
    EXPECT_EQ(times.at("reminder_0_1_0").substr(0, 10), "2024-03-31");
}

}  // namespace
}  // namespace baize::shell
