#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/models/LogicConnectionStatusModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/root/ClientBootstrap.h"
#include "core/root/RootContext.h"
#include "core/root/UnreachableHost.h"
#include "core/services/IPlayerService.h"
#include "core/signals/AppSignals.h"
#include "engine/audio/SilentSoundPool.h"
#include "engine/device/DesktopDevice.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/prefs/MemoryPreferences.h"
#include "inject/Context.h"
#include "inject/Injector.h"
#include "net/vosk/GamestateService.h"
#include "session/GamestateParsersRegistration.h"
#include "session/SessionRegistration.h"
#include "shell/ShellRegistration.h"
#include "shell/windows/ReconnectWindowComponent.h"
#include "shell/windows/WindowManagerModel.h"
#include "support/LogCapture.h"
#include "support/PeerProcess.h"
#include "support/PumpFrames.h"

namespace baize::session {
namespace {

using ::testing::ElementsAre;
using S = net::SimpleConnectionStatuses;

constexpr const char* kSid = "sid-e2e-5150";

// The client from its real start-up, headless, against the reference server: the session's
// bindings come from the same registration functions the client's start calls.
class GameStateSessionTest : public ::testing::Test {
protected:
    GameStateSessionTest() : device(engine::DesktopDevice::NoSystemFacts{}), driver(engine, 0.05) {
        device.SetCurrentDisplay({1280, 800});
        core::RootBindingExtensions extensions;
        shell::ShellRegistration::Register(engine.Templates(), extensions);
        RegisterSession(extensions);
        AddGamestateParsers(extensions);
        core::ClientBootstrap::CreateRoot(engine,
                                          core::RootPlatform{&device, &preferences, &http, &sounds},
                                          std::move(extensions));
    }
    ~GameStateSessionTest() override {
        connections.clear();
        engine.GetScene().DestroyAll();
    }

    inject::Injector& Injector() { return inject::Context::FirstContext()->GetInjector(); }
    std::int64_t Frame() { return engine.GetTime().FrameCount(); }

    bool PumpUntil(const std::function<bool()>& done, double seconds) {
        return testing::PumpUntil(driver, done, seconds, afterFrame);
    }

    std::vector<std::string> Logic(const testing::PeerProcess& peer, int connection) {
        return peer.LinesStartingWith("LOGIC " + std::to_string(connection) + " ");
    }

    engine::DesktopDevice device;
    engine::MemoryPreferences preferences;
    core::UnreachableHost http;
    engine::SilentSoundPool sounds;
    engine::Engine engine;
    engine::HeadlessDriver driver;
    engine::Connection httpPoller = engine.AddPoller([this] { http.Poll(); });
    std::vector<engine::Connection> connections;
    std::function<void()> afterFrame;
};

std::string TenFriendsMessages() {
    std::string batch;
    for (int i = 0; i < 10; ++i) {
        batch += std::string(i ? "," : "") + R"({"logic": ["online_friends", "{\"n\":)" +
                 std::to_string(i) + R"(}"]})";
    }
    return R"([{"batch": [)" + batch + "]}]";
}

TEST_F(GameStateSessionTest, ASessionStartsFollowsAReconnectionAndReportsTheFinalLoss) {
    testing::LogCapture log;
    // First link: the session, ten pushes in one write, a game state with other settings after
    // the aim choice, then a server-side disconnect once the test asks for the friends' winnings.
    // Second link (the reconnection): a drop on the same request. Every later link never
    // answers, so the reconnection gives up.
    const std::string sid = std::string(R"("expect_sid": ")") + kSid + R"(", "fixtures": true)";
    const std::string first = R"("get_progressive_bonus": )" + TenFriendsMessages() + R"(,
        "set_choose_aim": [{"logic_file": ["game_state_load", "game_state_load"],
                            "patch": {"settings": {"music_enabled": 0, "left_hand": 1}}}],
        "get_friends_total_winnings": [{"disconnect": true}])";
    const std::string second = R"("get_friends_total_winnings": [{"drop": true}])";
    testing::PeerProcess peer(R"({"connections": [{)" + sid + R"(, "on_logic": {)" + first +
                              R"(}}, {)" + sid + R"(, "on_logic": {)" + second +
                              R"(}}], "default": {"silent": true}})");

    auto& injector = Injector();
    std::vector<std::string> events;
    std::vector<std::int64_t> friendsFrames;
    std::vector<std::string> friendsTexts;
    const auto watch = [&](auto signal, const char* name) {
        connections.push_back(
            signal->AddListener([&events, name](net::VoskService*, net::ConnectionStatusArgs) {
                events.push_back(name);
            }));
    };
    watch(injector.Get<net::VoskConnectedSignal>(), "Connected");
    watch(injector.Get<net::VoskDisonnectedSignal>(), "Disconnected");
    watch(injector.Get<net::VoskReconnectionBeginSignal>(), "ReconnectionBegin");
    watch(injector.Get<net::VoskReconnectionSuccessSignal>(), "ReconnectionSuccess");
    watch(injector.Get<net::VoskReconnectionTimeoutSignal>(), "ReconnectionTimeout");
    connections.push_back(injector.Get<core::StartSessionSignal>()->AddListener(
        [&] { events.push_back("StartSession"); }));
    connections.push_back(injector.Get<core::PlayerServiceConnectionIssueSignal>()->AddListener(
        [&](core::ErrorTypes error) {
            events.push_back("PlayerServiceConnectionIssue(" +
                             std::to_string(static_cast<int>(error)) + ")");
        }));
    connections.push_back(
        injector.Get<core::OnOnlineFriendsSignal>()->AddListener([&](const std::string& text) {
            friendsFrames.push_back(Frame());
            friendsTexts.push_back(text);
        }));
    std::vector<std::string> arrivedStates;
    std::vector<std::string> loadedStates;
    std::vector<std::string> configKeys;
    int playerInfoUpdates = 0;
    connections.push_back(injector.Get<core::OnLoadGamestateMessageSignal>()->AddListener(
        [&](const std::string& text) { arrivedStates.push_back(text); }));
    connections.push_back(injector.Get<core::GameStateResultSignal>()->AddListener(
        [&](const std::string& text) { loadedStates.push_back(text); }));
    connections.push_back(
        injector.Get<core::PlayerInfoUpdatedSignal>()->AddListener([&] { ++playerInfoUpdates; }));
    connections.push_back(injector.Get<core::GameConfigResultSignal>()->AddListener(
        [&](std::shared_ptr<const nlohmann::json> tree) {
            for (const auto& [key, value] : tree->items()) {
                configKeys.push_back(key);
            }
        }));
    auto status = injector.Get<core::LogicConnectionStatusModel>();
    auto player = injector.Get<core::IPlayerService>();
    auto windows = injector.Get<shell::WindowManagerModel>();

    // The loader runs to its end first, as it does before any login.
    bool loaded = false;
    connections.push_back(
        injector.Get<core::LoadingFinishedSignal>()->AddListener([&] { loaded = true; }));
    ASSERT_TRUE(PumpUntil([&] { return loaded; }, 20.0));
    // Connect as the web login would, with the scenario's session id.
    injector.Get<net::GamestateService>()->Connect("127.0.0.1", peer.PortList(), false, 42, kSid,
                                                   1);
    ASSERT_TRUE(
        PumpUntil([&] { return friendsTexts.size() == 10 && loadedStates.size() == 1; }, 10.0))
        << log.Text();
    EXPECT_THAT(Logic(peer, 0),
                ElementsAre(R"(LOGIC 0 session_started "")",
                            R"(LOGIC 0 load_config "{\"affiliate_id\":400315}")",
                            R"(LOGIC 0 game_state_load "")", R"(LOGIC 0 get_current_games_info "")",
                            R"(LOGIC 0 get_progressive_bonus "")"));
    EXPECT_THAT(events, ElementsAre("Connected", "StartSession"));
    EXPECT_EQ(status->PlayerServiceConnectionStatus, S::CONNECTION_STATUS_READY);
    // One game message per frame: ten successive frames, in the order sent.
    for (std::size_t i = 0; i < friendsFrames.size(); ++i) {
        EXPECT_EQ(friendsFrames[i], friendsFrames[0] + static_cast<std::int64_t>(i));
        EXPECT_EQ(friendsTexts[i], "{\"n\":" + std::to_string(i) + "}");
    }

    // The configuration and the game state filled the models; the game state is announced with
    // the text as it arrived.
    EXPECT_EQ(configKeys.size(), 13u);
    EXPECT_THAT(configKeys, ::testing::Contains("xp_level_config"));
    ASSERT_EQ(arrivedStates.size(), 1u);
    EXPECT_EQ(loadedStates, arrivedStates);
    EXPECT_EQ(playerInfoUpdates, 1);
    auto gamestate = injector.Get<core::PlayerGamestateModel>();
    EXPECT_EQ(gamestate->PlayerInventoryModel().Gamechips.Value(), 1500);
    EXPECT_EQ(gamestate->PlayerInventoryModel().ActiveCue, "cue_oak");
    // Settings equal to the client's own are not sent back.
    PumpUntil([] { return false; }, 3.0);
    EXPECT_FALSE(peer.HasLine("LOGIC 0 change_settings"));

    // The aim choice is answered with a game state, and the server follows with one holding
    // other settings: they are uploaded once, two seconds later.
    player->SetChooseAim();
    ASSERT_TRUE(PumpUntil([&] { return loadedStates.size() == 3; }, 5.0))
        << ::testing::PrintToString(peer.Lines());
    EXPECT_EQ(playerInfoUpdates, 3);
    ASSERT_TRUE(PumpUntil([&] { return peer.HasLine("LOGIC 0 change_settings"); }, 3.0));
    PumpUntil([] { return false; }, 3.0);
    EXPECT_THAT(peer.LinesStartingWith("LOGIC 0 change_settings"),
                ElementsAre(R"(LOGIC 0 change_settings "{\"sound_enabled\":1,\"music_enabled\":0,)"
                            R"(\"chat_enabled\":1,\"auto_reconnect_enabled\":1,\"left_hand\":1,)"
                            R"(\"web_aiming\":0}")"));

    // The server drops the link: the client reconnects with the same session under one notice,
    // and the restored game state asks for nothing but the game state.
    events.clear();
    std::int64_t noticeFrame = -1;
    std::int64_t restoredFrame = -1;
    std::int64_t closedFrame = -1;
    connections.push_back(injector.Get<net::VoskReconnectionSuccessSignal>()->AddListener(
        [&](net::VoskService*, net::ConnectionStatusArgs) { restoredFrame = Frame(); }));
    afterFrame = [&] {
        auto* top = windows->TopObject();
        if (noticeFrame < 0 && top &&
            top->GetComponentInChildren<shell::ReconnectWindowComponent>(true)) {
            noticeFrame = Frame();
            EXPECT_EQ(windows->Count(), 1);
            EXPECT_TRUE(status->ReconnectionNotificationActive);
        }
        if (noticeFrame >= 0 && closedFrame < 0 && windows->Count() == 0) {
            closedFrame = Frame();
        }
    };
    player->GetFriendRankings("snooker");
    ASSERT_TRUE(PumpUntil([&] { return !Logic(peer, 1).empty(); }, 20.0)) << log.Text();
    PumpUntil([] { return false; }, 1.0);
    EXPECT_GE(noticeFrame, 0);
    ASSERT_GE(restoredFrame, 0);
    // The poller on the root object updates before the notice below it, so the notice sees the
    // restored status, and closes, in the very frame the restoration was handled.
    EXPECT_EQ(closedFrame, restoredFrame);
    afterFrame = nullptr;
    EXPECT_THAT(Logic(peer, 1), ElementsAre(R"(LOGIC 1 game_state_load "")"));
    EXPECT_THAT(events, ElementsAre("ReconnectionBegin", "ReconnectionSuccess"));
    EXPECT_TRUE(peer.HasLine(std::string("ACCESS 1 id=42 target=42 location= sid=") + kSid));
    EXPECT_EQ(status->PlayerServiceConnectionStatus, S::CONNECTION_STATUS_READY);
    EXPECT_FALSE(status->ReconnectionNotificationActive);

    // Lost again, with no way back this time: the session is reported lost.
    events.clear();
    player->GetFriendRankings("snooker");
    ASSERT_TRUE(PumpUntil(
        [&] { return !events.empty() && events.back() == "PlayerServiceConnectionIssue(0)"; },
        60.0))
        << ::testing::PrintToString(events);
    EXPECT_THAT(events, ElementsAre("ReconnectionBegin", "ReconnectionTimeout",
                                    "PlayerServiceConnectionIssue(0)"));
    EXPECT_FALSE(status->ReconnectionNotificationActive);
    driver.RunFrame();
    EXPECT_EQ(status->PlayerServiceConnectionStatus, S::CONNECTION_STATUS_DISCONNECTED);

    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.message.find(kSid), std::string::npos) << line.message;
    }
}

}  // namespace
}  // namespace baize::session
