/*
 * Exercises two attribution SDKs through the same calls: initialise, set the debug flag and
 * customer id, start, send. The desktop one keeps events in memory once it has started, each with
 * the customer id of its moment. The scripted one turns each call into a line of text, so a test
 * can compare a whole sequence.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/attribution/DesktopAttributionSdk.h"
#include "platform/attribution/ScriptedAttributionSdk.h"
#include "support/LogCapture.h"

namespace baize::platform {
namespace {

TEST(DesktopAttributionSdk, RecordsEventsOnlyOnceStartedWithTheirCustomerId) {
    baize::testing::LogCapture log;
    DesktopAttributionSdk sdk;
    sdk.StartSdk();  // not initialised: stays stopped
    EXPECT_FALSE(sdk.Started());
    sdk.SendEvent("early", {});
    EXPECT_TRUE(sdk.Events().empty());

    sdk.InitSdk("SECRETKEY0123456789abc", "example.app");
    sdk.SetIsDebug(false);
    sdk.SetCustomerUserId("device-1");
    sdk.StartSdk();
    sdk.SendEvent("purchase", {{"item", "cue"}, {"price", "10"}});
    // The id changes between two sends because an event must keep the id it was sent with: the
    // purchase stays with device-1.
    sdk.SetCustomerUserId("device-2");
    sdk.SendEvent("level", {{"level", "3"}});

    using Event = DesktopAttributionSdk::Event;
    EXPECT_EQ(sdk.Events(),
              (std::vector<Event>{{"purchase", {{"item", "cue"}, {"price", "10"}}, "device-1"},
                                  {"level", {{"level", "3"}}, "device-2"}}));
    EXPECT_EQ(sdk.AppId(), "example.app");
    EXPECT_FALSE(sdk.Debug());
    // The dropped event is named in the log, but the key given to InitSdk must not appear there.
    EXPECT_TRUE(log.Contains("early"));
    EXPECT_FALSE(log.Contains("SECRETKEY"));
}

TEST(ScriptedAttributionSdk, WritesEveryCallInOrder) {
    ScriptedAttributionSdk sdk;
    sdk.InitSdk("KEY", "APP");
    sdk.SetIsDebug(true);
    sdk.SetCustomerUserId("u");
    sdk.StartSdk();
    // The parameters go in as b, a and come out sorted by key, as a=1,b=2.
    sdk.SendEvent("e", {{"b", "2"}, {"a", "1"}});
    EXPECT_EQ(sdk.Calls(), (std::vector<std::string>{"init KEY APP", "debug 1", "customer u",
                                                     "start", "event e a=1,b=2"}));
}

}  // namespace
}  // namespace baize::platform
