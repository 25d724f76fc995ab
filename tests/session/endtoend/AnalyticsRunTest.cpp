/*
 * Runs the whole client headless twice over one set of preferences and checks the analytics
 * records it uploads. The fixture starts a peer process and puts the peer's collector address in
 * an environment variable before any client is built. Each run loads, logs in as a guest and pumps
 * frames while uploads travel over loopback HTTP, and the peer prints what it received as COLLECT
 * lines. The test parses those lines back into records. The peer's lines accumulate across both
 * runs, so the second run's records are found by skipping as many as the first produced.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/root/ClientBootstrap.h"
#include "core/root/RootBindingExtensions.h"
#include "core/signals/AppFlowSignals.h"
#include "core/signals/LoginSignals.h"
#include "engine/audio/SilentSoundPool.h"
#include "engine/device/DesktopDevice.h"
#include "engine/http/HttpClient.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/scene/Scene.h"
#include "inject/Context.h"
#include "inject/Injector.h"
#include "platform/notifications/ScriptedLocalNotifications.h"
#include "session/GamestateParsersRegistration.h"
#include "session/LoginHarness.h"
#include "session/LoginRegistration.h"
#include "session/SessionRegistration.h"
#include "shell/ShellRegistration.h"
#include "shell/analytics/AnalyticsService.h"
#include "shell/localnotifications/LocalNotificationBindings.h"
#include "support/LogCapture.h"
#include "support/PeerProcess.h"
#include "support/PumpFrames.h"

namespace baize::session {
namespace {

using ::testing::UnorderedElementsAre;

// Given to the peer as its session id and later searched for in records and log messages, so the
// text must not occur there for another reason.
constexpr const char* kSid = "sid-analytics-7781";

// Requests to this machine go out for real; any other address (the content host's
// placeholder) fails as unreachable on the next poll, as on a machine without a network.
class LoopbackOnlyHttp final : public engine::IHttpClient {
public:
    engine::HttpRequestHandle Send(engine::HttpRequest request,
                                   engine::HttpCallback callback) override {
        if (request.url.rfind("http://127.0.0.1:", 0) == 0) {
            return real_.Send(std::move(request), std::move(callback));
        }
        // The failure is not reported from inside Send, so the caller holds its handle before the
        // callback runs. Handle and queue share one state, which is how Poll sees a request
        // cancelled in between.
        auto state = std::make_shared<engine::HttpRequestHandle::State>();
        unreachable_.push_back({state, std::move(callback)});
        return engine::HttpRequestHandle(state);
    }
    void Poll() override {
        // The queue is emptied before any callback runs, because a callback may call Send again.
        // Pushing into the vector being iterated would invalidate the loop; this way the new
        // request waits for the next Poll.
        auto due = std::move(unreachable_);
        unreachable_.clear();
        for (auto& [state, callback] : due) {
            if (!state->cancelled) {
                // Marked before the callback, so code that inspects the handle from there already
                // sees the request as finished.
                state->finished = true;
                engine::HttpResponse response;
                response.error = "host unreachable";
                response.failure = engine::HttpFailure::Transport;
                callback(response);
            }
        }
        real_.Poll();
    }
    std::size_t PendingCount() const override { return unreachable_.size() + real_.PendingCount(); }

private:
    engine::HttpClient real_;
    std::vector<std::pair<std::shared_ptr<engine::HttpRequestHandle::State>, engine::HttpCallback>>
        unreachable_;
};

// One run of the client, from its real start-up as the executable builds it, headless, over
// the preferences of the installation.
class ClientRun {
public:
    ClientRun(engine::IPreferences& preferences, const LoginSettings& settings)
        : device(engine::DesktopDevice::NoSystemFacts{}), driver(engine, 0.05) {
        device.SetCurrentDisplay({1280, 800});
        settings.Apply();
        platform.facebook = std::make_shared<platform::ScriptedFacebookSdk>();
        platform.google = std::make_shared<platform::ScriptedGoogleSignIn>(messenger);
        platform.apple = std::make_shared<platform::ScriptedAppleSignIn>();
        platform.hostPage = std::make_shared<platform::RecordingHostPageBridge>();
        platform.random = std::make_shared<FixedRandom>();
        platform.settings = settings;

        // Each registration adds to the same extensions object, which is moved into CreateRoot, so
        // all of them have to come before that call. AddRootComponents has to follow it, since it
        // needs the root object.
        core::RootBindingExtensions extensions;
        shell::ShellRegistration::Register(engine.Templates(), extensions);
        shell::LocalNotificationBindings::UseFacility(extensions, notifications);
        RegisterSession(extensions);
        AddGamestateParsers(extensions);
        LoginRegistration::Register(engine.Templates(), extensions, platform);
        engine::SceneObject& root = core::ClientBootstrap::CreateRoot(
            engine, core::RootPlatform{&device, &preferences, &http, &sounds},
            std::move(extensions));
        LoginRegistration::AddRootComponents(root, platform);
    }
    // Listeners may refer to locals of the caller that are already gone, as RunOnce's loaded flag
    // is, so their connections are dropped before the scene is torn down. The scene goes while the
    // engine, HTTP client and device still exist, because members are destroyed only after this
    // body.
    ~ClientRun() {
        keep.clear();
        engine.GetScene().DestroyAll();
    }

    // The context comes from a static lookup, not from this object's engine, so only one ClientRun
    // should be alive at a time.
    inject::Injector& Injector() { return inject::Context::FirstContext()->GetInjector(); }

    bool PumpUntil(const std::function<bool()>& done, double seconds) {
        return testing::PumpUntil(driver, done, seconds);
    }

    // Declaration order matters. The driver, poller and messenger are initialised from the engine
    // and must follow it, and the HTTP client precedes the engine so that it outlives the poller
    // calling it.
    engine::DesktopDevice device;
    LoopbackOnlyHttp http;
    engine::SilentSoundPool sounds;
    engine::Engine engine;
    engine::HeadlessDriver driver;
    engine::Connection httpPoller = engine.AddPoller([this] { http.Poll(); });
    platform::SceneMessenger messenger{engine.GetScene()};
    std::shared_ptr<platform::ScriptedLocalNotifications> notifications =
        std::make_shared<platform::ScriptedLocalNotifications>();
    LoginPlatform platform;
    std::vector<engine::Connection> keep;
};

// The records the collector received, as {"raw", "data"} objects.
std::vector<nlohmann::json> Collected(const baize::testing::PeerProcess& peer) {
    std::vector<nlohmann::json> records;
    // The prefix "COLLECT " is 8 characters long, and the rest of the line is the JSON object. The
    // result covers everything since the peer started, not just the current run.
    for (const auto& line : peer.LinesStartingWith("COLLECT ")) {
        records.push_back(nlohmann::json::parse(line.substr(8)));
    }
    return records;
}

std::vector<std::string> EventNames(const std::vector<nlohmann::json>& records) {
    std::vector<std::string> names;
    for (const auto& r : records) {
        // The "data" member is itself JSON text inside a string, hence the second parse. A record
        // with Event_name "login_status" and Login_status "attempt" becomes
        // "login_status:attempt"; one without either optional member keeps its bare name.
        const auto data = nlohmann::json::parse(r["data"].get<std::string>());
        std::string name = data["Event_name"].get<std::string>();
        if (data.contains("Step_name")) {
            name += ":" + data["Step_name"].get<std::string>();
        }
        if (data.contains("Login_status")) {
            name += ":" + data["Login_status"].get<std::string>();
        }
        names.push_back(name);
    }
    return names;
}

class AnalyticsRunTest : public ::testing::Test {
protected:
    AnalyticsRunTest() {
        settings = TestLoginSettings(peer.WebLoginUrl());
        // Environment variables belong to the process, so this is set before a client starts and
        // removed again in the destructor, or it would carry over into later tests.
        setenv(shell::AnalyticsService::kEndpointVariable,
               ("http://127.0.0.1:" + std::to_string(peer.HttpPort()) + "/collect").c_str(), 1);
    }
    ~AnalyticsRunTest() override {
        unsetenv(shell::AnalyticsService::kEndpointVariable);
        common::WebAddress::SetUrlOverride({});
    }

    // Starts the client, lets the loader finish, logs in as a guest and waits until the records
    // of the first player information have arrived (count of them in total).
    void RunOnce(std::size_t recordsBefore) {
        ClientRun run(preferences, settings);
        bool loaded = false;
        run.keep.push_back(
            run.Injector().Get<core::LoadingFinishedSignal>()->AddListener([&] { loaded = true; }));
        ASSERT_TRUE(run.PumpUntil([&] { return loaded; }, 20.0));
        run.Injector().Get<core::VoskLoginViaGuestRequestedSignal>()->Dispatch();
        // The target is cumulative: 0 + 5 records for the first run, 5 + 5 for the second. Using
        // >= lets surplus records end the wait too; the test's own checks then report them.
        ASSERT_TRUE(run.PumpUntil(
            [&] { return Collected(peer).size() >= recordsBefore + kRecordsPerRun; }, 20.0))
            << ::testing::PrintToString(peer.Lines());
        // Nothing else follows.
        run.PumpUntil([] { return false; }, 1.0);
    }

    // Loader start, loader end, login attempt, player entered and debug info.
    static constexpr std::size_t kRecordsPerRun = 5;

    // Game-state links answer from the reply files and expect the session the login issued;
    // the plain link (no TLS) is the web login's to give.
    baize::testing::PeerProcess peer{
        std::string(R"({"default": {"fixtures": true}, "http": {"salt": ")") + kTestSalt +
        R"(", "sid": ")" + kSid + R"(", "login": {"guest": {"patch": {"secured": false}}}}})"};
    LoginSettings settings;
    // Lives in the fixture rather than in ClientRun, so what the first client stored is there for
    // the second.
    engine::MemoryPreferences preferences;
};

TEST_F(AnalyticsRunTest, AGuestRunReportsItsStepsAndCountsRunsWithoutTheSessionsSecrets) {
    baize::testing::LogCapture log;
    RunOnce(0);
    // An ASSERT inside RunOnce returns only from that function, so the test has to stop itself.
    if (HasFatalFailure()) {
        return;
    }
    auto first = Collected(peer);
    // Two uploads started in one frame may arrive in either order.
    EXPECT_THAT(
        EventNames(first),
        UnorderedElementsAre("session_funnel_step:loader_start", "session_funnel_step:loader_end",
                             "login_status:attempt", "player_entered", "debug_info"));
    const auto runsOf = [](const std::vector<nlohmann::json>& records) {
        for (const auto& r : records) {
            const auto data = nlohmann::json::parse(r["data"].get<std::string>());
            if (data["Event_name"] == "player_entered") {
                return data["Device_runs"].get<int>();
            }
        }
        // No player_entered record gives -1, which matches neither expected count and so fails the
        // comparison.
        return -1;
    };
    EXPECT_EQ(runsOf(first), 1);
    // As the collector reads it: lower-case escapes, members in order, "Login_type" twice.
    for (const auto& r : first) {
        const std::string raw = r["raw"].get<std::string>();
        // Unescaped, the prefix reads data={"Event_name":" which also pins Event_name as the first
        // member.
        EXPECT_EQ(raw.rfind("data=%7b%22Event_name%22%3a%22", 0), 0u) << raw;
        // Searched as text because a parsed object keeps one value per key and would hide the
        // repeated "Login_type". The closing brace in the second pattern requires that pair to end
        // the record.
        const std::string data = r["data"].get<std::string>();
        if (data.find("\"login_status\"") != std::string::npos) {
            EXPECT_NE(data.find(R"("Login_type":"Unknown",)"), std::string::npos) << data;
            EXPECT_NE(data.find(R"("Login_status":"attempt","Login_type":"GUEST"})"),
                      std::string::npos)
                << data;
        }
    }

    // A second run on the same installation.
    RunOnce(first.size());
    if (HasFatalFailure()) {
        return;
    }
    const auto all = Collected(peer);
    const std::vector<nlohmann::json> second(all.begin() + static_cast<long>(first.size()),
                                             all.end());
    EXPECT_EQ(second.size(), kRecordsPerRun) << ::testing::PrintToString(EventNames(second));
    EXPECT_EQ(runsOf(second), 2);
    // The installation keeps its device id.
    const auto deviceOf = [](const nlohmann::json& record) {
        return nlohmann::json::parse(record["data"].get<std::string>())["Device_ID"];
    };
    // Calling front() on an empty vector is undefined, so this has to be fatal.
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(deviceOf(second.front()), deviceOf(first.front()));

    // Neither the session id, nor the guest's token, nor the salt leaves in a record.
    const auto guestLogins = peer.LinesStartingWith("REQUEST POST /mobile/android-qdx-guest/");
    ASSERT_EQ(guestLogins.size(), 2u);
    // The logged request line carries its JSON after the path, so parsing starts at the first
    // brace. The token is the value of the second form pair.
    const auto form = nlohmann::json::parse(guestLogins[0].substr(guestLogins[0].find('{')));
    const std::string token = form["form"][1][1].get<std::string>();
    // Guards the lookup by position: a different field would probably differ in length, and an
    // empty token would be found in every string.
    ASSERT_EQ(token.size(), 32u);
    for (const auto& r : all) {
        const std::string raw = r["raw"].get<std::string>();
        const std::string data = r["data"].get<std::string>();
        for (const std::string& secret : {std::string(kSid), token, std::string(kTestSalt)}) {
            EXPECT_EQ(raw.find(secret), std::string::npos) << data;
            EXPECT_EQ(data.find(secret), std::string::npos) << data;
        }
    }
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.message.find(kSid), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find(token), std::string::npos) << line.message;
    }
}

}  // namespace
}  // namespace baize::session
