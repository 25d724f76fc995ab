#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/signals/AppFlowSignals.h"
#include "shell/ClientRootFixture.h"
#include "shell/localnotifications/ILocalNotificationService.h"
#include "shell/localnotifications/NotificationData.h"

namespace baize::shell {
namespace {

using platform::ScheduledNotification;

class LocalNotificationServiceTest : public testing::ClientRootFixture {
protected:
    std::shared_ptr<ILocalNotificationService> Service() {
        return Get<ILocalNotificationService>();
    }
};

TEST_F(LocalNotificationServiceTest, RemindersCarryTranslatedTextsAndTheApplicationsLook) {
    BootAndLoad();
    auto service = Service();
    service->ScheduleNotification("reactivator_0", 1'700'000'000,
                                  "IDS_REACTIVATOR_NOTIFICATION_TITLE_1", "IDS_NO_SUCH_TEXT");
    ASSERT_EQ(notifications->plan.size(), 1u);
    // The title key has a translation, while the unknown text key passes through as itself. The
    // remaining fields are filled in by the service, as the caller gave only id, time and two
    // texts.
    EXPECT_EQ(notifications->plan[0], (ScheduledNotification{"reactivator_0",
                                                             1'700'000'000,
                                                             "We saved your seat",
                                                             "IDS_NO_SUCH_TEXT",
                                                             "default_push_snooker",
                                                             "push_snooker",
                                                             "push_snooker_big",
                                                             {0.0f, 0.5f, 0.0f, 1.0f}}));

    // Repeating reminders are scheduled once; the counted ones under numbered ids.
    service->ScheduleNotificationRepeating("reactivator_1", 1'700'000'000, 86400, "T", "X");
    // Copy i gets the id "daily_i" and fires i intervals after the start, so the third is daily_2
    // at 2 * 3600 = 7200 seconds.
    service->ScheduleNotificationRepeatingNTimes("daily", 1'700'000'000, 3600, 3, "T", "X");
    // A count of zero schedules nothing, not even a first reminder.
    service->ScheduleNotificationRepeatingNTimes("never", 1'700'000'000, 3600, 0, "T", "X");
    // An immediate notification does not enter the plan, so "now" is missing from the list below.
    service->SendNotification("now", "T", "X");
    std::vector<std::string> scheduled;
    for (const auto& n : notifications->plan) {
        // Times are written relative to the common start, which keeps the expected list short.
        scheduled.push_back(n.id + "@" + std::to_string(n.fire - 1'700'000'000));
    }
    EXPECT_EQ(scheduled, (std::vector<std::string>{"reactivator_0@0", "reactivator_1@0",
                                                   "daily_0@0", "daily_1@3600", "daily_2@7200"}));
    service->CancelAllNotifications();
    EXPECT_TRUE(notifications->plan.empty());
}

TEST_F(LocalNotificationServiceTest, TheSwitchIsStoredOnByDefaultAndStopsOnlyScheduling) {
    BootAndLoad();
    auto service = Service();
    EXPECT_TRUE(service->PushesEnabled());
    // Reading the default does not write it, so an untouched setting stays absent from the
    // preferences.
    EXPECT_FALSE(preferences.HasKey("PushesEnabled"));
    service->SetPushesEnabled(false);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(preferences.GetInt("PushesEnabled", -1), 0);
    // The change is also saved at once, not just set in memory.
    EXPECT_GE(preferences.SaveCount(), 1);
    // Put into the plan directly, past the switched-off service, so that there is something to
    // cancel.
    notifications->plan.push_back({"old", 1, "", "", "", "", "", {}});
    service->ScheduleNotification("new", 2, "T", "X");
    service->CancelAllNotifications();
    EXPECT_TRUE(notifications->plan.empty()) << "cancelling still works";
    // The blocked request never reached the platform; an empty plan alone would not prove that, as
    // it was just cancelled.
    EXPECT_EQ(notifications->scheduleCalls, 0);
}

TEST_F(LocalNotificationServiceTest, AStoredSwitchIsReadAtStart) {
    // Stored before booting, because the service takes the value over at start.
    preferences.SetInt("PushesEnabled", 0);
    BootAndLoad();
    EXPECT_FALSE(Service()->PushesEnabled());
    Service()->ScheduleNotification("new", 2, "T", "X");
    EXPECT_EQ(notifications->scheduleCalls, 0);
    // Switching back on works at once, without a restart, and the earlier blocked request is not
    // made up for.
    Service()->SetPushesEnabled(true);
    Service()->ScheduleNotification("new", 2, "T", "X");
    EXPECT_EQ(notifications->scheduleCalls, 1);
}

TEST_F(LocalNotificationServiceTest, ALaunchFromAReminderIsReportedOnceAfterLoading) {
    notifications->launch = platform::LaunchNotification{"tutorial_reminder", "Learn the game"};
    // Boot without loading leaves time to add the listeners before the loader finishes.
    Boot();
    std::vector<std::string> seen;
    auto c = Get<core::AppOpenedFromNotificationSignal>()->AddListener(
        [&](const std::shared_ptr<NotificationData>& data) {
            seen.push_back(data->NotificationId + ": " + data->Ids);
        });
    bool loaded = false;
    auto l = Get<core::LoadingFinishedSignal>()->AddListener([&] { loaded = true; });
    while (!loaded) {
        // Checked before each frame, so a report sent ahead of the end of loading fails here.
        EXPECT_TRUE(seen.empty()) << "not before the loader has finished";
        driver.RunFrame();
    }
    // The report has arrived by the time the loop ends, with no further frame needed.
    EXPECT_EQ(seen, (std::vector<std::string>{"tutorial_reminder: Learn the game"}));
    const auto records = TakeRecords();
    ASSERT_FALSE(records.empty());
    // The adjacent raw strings join into one search text, and the last record has to contain it,
    // with the two fields next to each other in this order.
    EXPECT_NE(records.back().find(R"("Notification_ID":"tutorial_reminder",)"
                                  R"("Push_IDS":"Learn the game")"),
              std::string::npos)
        << records.back();

    // A fresh launch notification is offered, so the missing second report is due to the service
    // and not to an empty source.
    notifications->launch = platform::LaunchNotification{"reactivator_0", "Again"};
    Service()->Initialize();
    EXPECT_EQ(seen.size(), 1u) << "a later Initialize reports nothing";
    // The second Initialize did reach the platform side; only the report was held back.
    EXPECT_EQ(notifications->initializeCalls, 2);
}

}  // namespace
}  // namespace baize::shell
