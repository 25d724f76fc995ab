/*
 * Runs the start of a session against stored preferences and a clock set by hand, and checks the
 * run counter, the first-run timestamp and the statistics records that follow. Dispatching
 * StartSessionSignal updates the preferences at once, while the records wait for
 * PlayerInfoUpdatedSignal. The fixture pins the time zone to UTC for each test, since the
 * timestamp is written as calendar digits.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/time/ApplicationModel.h"
#include "common/time/LocalCalendar.h"
#include "core/models/ShowedSpecialOffersModel.h"
#include "core/signals/ParsedResultSignals.h"
#include "core/signals/SessionSignals.h"
#include "net/json/JSON.h"
#include "shell/ClientRootFixture.h"

namespace baize::shell {
namespace {

class SessionStartTest : public testing::ClientRootFixture {
protected:
    SessionStartTest() {
        // The pointer from getenv may become invalid once setenv runs, so the old zone is copied
        // first.
        if (const char* old = std::getenv("TZ")) {
            previousZone_ = old;
        }
        setenv("TZ", "UTC0", 1);
        // The calendar has to be refreshed after each change of TZ, here and in the destructor.
        common::LocalCalendar::Refresh();
        // 2024-04-09 13:00:00.1234567 UTC
        clock->now =
            std::chrono::system_clock::from_time_t(1712667600) + std::chrono::microseconds(123'456);
    }
    ~SessionStartTest() override {
        if (previousZone_) {
            setenv("TZ", previousZone_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        common::LocalCalendar::Refresh();
    }

    std::vector<std::string> NamesOf(const std::vector<std::string>& records) {
        std::vector<std::string> names;
        for (const auto& r : records) {
            names.push_back(net::JSON(r).GetField("Event_name")->str);
        }
        return names;
    }

    // Empty when TZ was not set at all, in which case the destructor unsets it instead of leaving
    // an empty value.
    std::optional<std::string> previousZone_;
};

TEST_F(SessionStartTest, TheFirstRunIsCountedAndStampedOnce) {
    BootAndLoad();
    auto start = Get<core::StartSessionSignal>();
    start->Dispatch();
    EXPECT_EQ(preferences.GetInt("DeviceRunsCount"), 1);
    // Date, time and four digits of the fraction: 20240409, 130000 and 1234 from 123456
    // microseconds.
    EXPECT_EQ(preferences.GetString("FirstRunTimestamp"), "202404091300001234");
    EXPECT_EQ(Get<common::ApplicationModel>()->DeviceRuns, 1);
    // A reconnection or a new login in the same run.
    clock->now += std::chrono::hours(1);
    start->Dispatch();
    EXPECT_EQ(preferences.GetInt("DeviceRunsCount"), 1);
    EXPECT_EQ(preferences.GetString("FirstRunTimestamp"), "202404091300001234");
}

TEST_F(SessionStartTest, ALaterRunCountsUpAndReportsTheCountAfterThePlayerInfo) {
    preferences.SetInt("DeviceRunsCount", 4);
    preferences.SetString("FirstRunTimestamp", "202301010000000000");
    BootAndLoad();
    // Discards the records of startup so that only those of the session start are seen below.
    TakeRecords();
    auto offers = Get<core::ShowedSpecialOffersModel>();
    offers->Promotions = {3, 9};
    Get<core::StartSessionSignal>()->Dispatch();
    EXPECT_TRUE(offers->Promotions.empty());
    EXPECT_EQ(preferences.GetInt("DeviceRunsCount"), 5);
    EXPECT_EQ(preferences.GetString("FirstRunTimestamp"), "202301010000000000");
    EXPECT_TRUE(TakeRecords().empty()) << "nothing before the player's information";

    Get<core::PlayerInfoUpdatedSignal>()->Dispatch();
    const auto records = TakeRecords();
    EXPECT_EQ(NamesOf(records), (std::vector<std::string>{"player_entered", "debug_info"}));
    ASSERT_EQ(records.size(), 2u);
    // The closing brace in the pattern also pins Device_runs as the last field.
    EXPECT_NE(records[0].find(R"("Device_runs":5})"), std::string::npos) << records[0];
    Get<core::PlayerInfoUpdatedSignal>()->Dispatch();
    EXPECT_TRUE(TakeRecords().empty()) << "once per session start";
}

}  // namespace
}  // namespace baize::shell
