/*
 * Follows a statistics record on its way out: text is percent-encoded into a form body, the
 * collector's address is checked, and the service posts the body to that address. The encoder and
 * the address check are tried directly on tables of cases. The tests on the client-root fixture
 * boot the client, take the service from it and read what was sent from the fixture's http object,
 * where requests stay pending until frames are run. The environment test builds the service by
 * hand instead, a new one for each value of the variable.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/http/HttpRequest.h"
#include "net/json/JSON.h"
#include "shell/ClientRootFixture.h"
#include "shell/analytics/AnalyticsEndpoint.h"
#include "shell/analytics/AnalyticsFormEncoding.h"
#include "shell/analytics/AnalyticsService.h"
#include "support/LogCapture.h"

namespace baize::shell {
namespace {

// A space becomes a plus sign, and the other bytes outside the kept set become a percent sign with
// two lowercase hex digits. Encoding goes byte by byte, so the two UTF-8 bytes C5 82 give %c5%82.
TEST(AnalyticsFormEncodingTest, KeepsOnlyUnreservedCharacters) {
    struct Case {
        std::string text;
        const char* encoded;
    };
    const Case cases[] = {
        {R"({"a":"b c"})", "%7b%22a%22%3a%22b+c%22%7d"},
        {"\xC5\x82", "%c5%82"},  // ł in UTF-8
        {"()*-._~", "()*-._~"},
        {"AZaz09", "AZaz09"},
        {"@&;:<>=?/\\!#%+$,{}|^[]'\"`",
         "%40%26%3b%3a%3c%3e%3d%3f%2f%5c%21%23%25%2b%24%2c%7b%7d%7c"
         "%5e%5b%5d%27%22%60"},
        {"\n\t\x7F", "%0a%09%7f"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnalyticsFormEncoding::Encode(c.text), c.encoded) << c.text;
    }
    // Only the value is encoded; the equals sign after the field name stays bare.
    EXPECT_EQ(AnalyticsFormEncoding::Body(R"({"a":"b c"})"), "data=%7b%22a%22%3a%22b+c%22%7d");
}

TEST(AnalyticsEndpointTest, HttpsAnywherePlainHttpOnlyToThisMachine) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://stats.baize.example/collect", true},
        {"HTTPS://Stats.Example:8443/c?x=1", true},
        {"http://127.0.0.1:8080/collect", true},
        {"http://127.10.0.3/collect", true},
        {"http://localhost:9000/collect", true},
        {"http://LOCALHOST/collect", true},
        {"http://[::1]:9000/collect", true},
        {"http://stats.baize.example/collect", false},
        {"http://127.0.0.1.evil.example/collect", false},
        {"http://127.0.0.1@evil.example/collect", false},
        {"http://128.0.0.1/collect", false},
        {"http://127.0.0.256/collect", false},
        {"http://[::2]/collect", false},
        {"ftp://127.0.0.1/collect", false},
        {"file:///tmp/x", false},
        {"https:///collect", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnalyticsEndpoint::IsAllowed(c.url), c.allowed) << c.url;
    }
    EXPECT_TRUE(AnalyticsEndpoint::IsAllowed(AnalyticsEndpoint::kDefault));
}

class AnalyticsServiceTest : public testing::ClientRootFixture {};

TEST_F(AnalyticsServiceTest, EachRecordIsOneFormPostStartedAtOnce) {
    Boot();
    auto service = Get<AnalyticsService>();
    ASSERT_TRUE(service->SetStatisticsEndpoint("http://127.0.0.1:5000/collect"));
    // Drops whatever was sent before this point, so index 0 below is the first record.
    http.requests.clear();
    net::JSON record;
    record.AddField("Event_name", "x").AddField("Login_type", "Unknown");
    // The second Login_type does not replace the first: the expected body carries both, in the
    // order they were added.
    record.AddField("Login_type", "GUEST").AddField("Text", "b c\xC5\x82");
    service->SendEvent(record);
    // A record without fields is posted too, with null as its text.
    service->SendEvent(net::JSON());
    ASSERT_EQ(http.requests.size(), 2u) << "posted within the call, one request per record";
    const auto& request = http.requests[0];
    EXPECT_EQ(request.url, "http://127.0.0.1:5000/collect");
    const auto* body = std::get_if<engine::HttpRawBody>(&request.body);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(body->data,
              "data=%7b%22Event_name%22%3a%22x%22%2c%22Login_type%22%3a%22Unknown%22%2c%22Login_"
              "type%22%3a%22GUEST%22%2c%22Text%22%3a%22b+c%c5%82%22%7d");
    EXPECT_EQ(std::get<engine::HttpRawBody>(http.requests[1].body).data, "data=null");
    // Sending only starts the requests; it takes frames to complete them.
    EXPECT_EQ(http.PendingCount(), 2u);
    driver.RunFrames(2);
    EXPECT_EQ(http.PendingCount(), 0u);
}

TEST(AnalyticsServiceEnvironmentTest, OneRunMayPointAtAnotherCollector) {
    struct Case {
        const char* value;
        std::string_view endpoint;
    };
    const Case cases[] = {
        {"http://127.0.0.1:7001/collect", "http://127.0.0.1:7001/collect"},
        {"http://collector.example/collect", AnalyticsEndpoint::kDefault},
        {"", AnalyticsEndpoint::kDefault},
    };
    for (const Case& c : cases) {
        // The last argument makes setenv overwrite the value left by the previous case.
        setenv(AnalyticsService::kEndpointVariable, c.value, 1);
        EXPECT_EQ(AnalyticsService().StatisticsEndpoint(), c.endpoint) << c.value;
    }
    // The environment belongs to the whole process, so the variable must not stay set for later
    // tests.
    unsetenv(AnalyticsService::kEndpointVariable);
    EXPECT_EQ(AnalyticsService().StatisticsEndpoint(), AnalyticsEndpoint::kDefault);
}

TEST_F(AnalyticsServiceTest, RefusedCollectorKeepsThePreviousOne) {
    Boot();
    baize::testing::LogCapture capture;
    auto service = Get<AnalyticsService>();
    EXPECT_EQ(service->StatisticsEndpoint(), AnalyticsEndpoint::kDefault);
    EXPECT_FALSE(service->SetStatisticsEndpoint("http://collector.example/collect"));
    EXPECT_TRUE(capture.Contains("collector address refused"));
    EXPECT_EQ(service->StatisticsEndpoint(), AnalyticsEndpoint::kDefault);
}

// A failing upload is lost without a trace: nothing logged, nothing retried, nothing left open.
TEST_F(AnalyticsServiceTest, FailedUploadsAreDroppedSilently) {
    BootAndLoad();
    auto service = Get<AnalyticsService>();
    // Gives the uploads of startup time to finish before the list is cleared and failures are
    // switched on.
    driver.RunFrames(5);
    http.requests.clear();
    baize::testing::LogCapture capture;
    http.failAll = true;
    service->SendEvent(net::JSON().AddField("a", 1));
    driver.RunFrames(3);
    EXPECT_EQ(http.requests.size(), 1u);
    EXPECT_EQ(http.PendingCount(), 0u);
    EXPECT_TRUE(capture.Lines().empty()) << capture.Text();
}

}  // namespace
}  // namespace baize::shell
