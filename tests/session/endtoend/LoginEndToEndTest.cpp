/*
 * Runs whole login sessions against the scripted peer and checks both what the server received and
 * what the client remembers afterwards. Scenario builds the peer's script, Client assembles the
 * application and counts finished login flows, and GuestForms turns the peer's request lines back
 * into form fields. The preferences live outside the client, so a second Client over the same
 * store acts as the next start of the application. The tests tell apart three endings: a run that
 * just stops keeps the guest, while a logout and a maintenance notice both forget it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/models/LoginModel.h"
#include "core/models/LoginProviders.h"
#include "core/signals/AppFlowSignals.h"
#include "core/signals/ConnectionSignals.h"
#include "core/signals/LoginSignals.h"
#include "core/state/AppStateModel.h"
#include "core/types/MD5.h"
#include "engine/prefs/MemoryPreferences.h"
#include "inject/Context.h"
#include "inject/Injector.h"
#include "session/DesktopClient.h"
#include "session/GamestateParsersRegistration.h"
#include "session/LoginHarness.h"
#include "session/LoginRegistration.h"
#include "session/SessionRegistration.h"
#include "session/login/AutoLoginModel.h"
#include "session/login/GuestModeModel.h"
#include "shell/ShellRegistration.h"
#include "shell/windows/WindowManagerModel.h"
#include "support/LogCapture.h"
#include "support/PeerProcess.h"
#include "table/TableRegistration.h"

namespace baize::session {
namespace {

using ::testing::ElementsAre;

// The client with the login and the folders it needs; the preferences outlive the run.
class Client : public DesktopClient {
public:
    // The lambda chooses which parts of the application the base builds in. The listener is added
    // in the body because Get needs the base to be complete; flowsFinished has its initial 0 by
    // then.
    Client(engine::MemoryPreferences& preferences, const std::string& webLogin)
        : DesktopClient(preferences, webLogin,
                        [](engine::TemplateRegistry& templates,
                           core::RootBindingExtensions& extensions, const LoginPlatform& login) {
                            shell::ShellRegistration::Register(templates, extensions);
                            table::TableRegistration::Register(templates, extensions);
                            RegisterSession(extensions);
                            AddGamestateParsers(extensions);
                            LoginRegistration::Register(templates, extensions, login);
                        }) {
        finished = Get<core::LoginFlowFinishedSignal>()->AddListener([this] { ++flowsFinished; });
    }
    // Disconnects before the members and the base are destroyed, so a signal sent during the
    // teardown cannot reach a counter that no longer exists.
    ~Client() override { finished.Disconnect(); }

    engine::Connection finished;
    int flowsFinished = 0;
};

// guestVariant is pasted in as JSON, so it must be a complete object: "{}" gives the ordinary
// guest reply, {"maintenance": 2} a two-second maintenance notice. No connections are listed one
// by one, so the default serves the first run's connection and the second's alike.
std::string Scenario(const std::string& guestVariant = "{}") {
    return std::string(R"({"http": {"salt": ")") + kTestSalt + R"(", "login": {"guest": )" +
           guestVariant + R"(}}, "default": {"fixtures": true}})";
}

// The form of each guest login the peer saw, as name=value pairs.
std::vector<std::vector<std::string>> GuestForms(const testing::PeerProcess& peer) {
    std::vector<std::vector<std::string>> forms;
    for (const auto& line : peer.LinesStartingWith("REQUEST POST /mobile/android-qdx-guest/ ")) {
        // The JSON begins at the first brace, after the path. A pair ["guest_id","Guest1234567"]
        // becomes "guest_id=Guest1234567", and the pairs keep the order in which they were sent,
        // so a test can check that as well.
        const auto json = nlohmann::json::parse(line.substr(line.find('{')));
        std::vector<std::string> form;
        for (const auto& pair : json["form"]) {
            form.push_back(pair[0].get<std::string>() + "=" + pair[1].get<std::string>());
        }
        forms.push_back(form);
    }
    return forms;
}

TEST(LoginEndToEnd, AFreshInstallationLogsInAsAGuestAndTheNextRunAsTheSameGuest) {
    testing::PeerProcess peer(Scenario());
    // Declared outside the two blocks below: each block is one run, and the store is what carries
    // the guest from the first to the second.
    engine::MemoryPreferences preferences;
    testing::LogCapture log;
    std::string guestId;
    {
        Client client(preferences, peer.WebLoginUrl());
        ASSERT_TRUE(client.PumpUntil([&] { return peer.HasLine("LOGIC 0 set_social_info"); }, 30))
            << log.Text();
        // Waited for separately, since the peer seeing the social record and the client finishing
        // its flow are two events with no fixed order between them here.
        ASSERT_TRUE(client.PumpUntil([&] { return client.flowsFinished > 0; }, 5));
        guestId = client.Get<GuestModeModel>()->GuestID();
        // More frames: nothing else finishes the login a second time.
        client.PumpUntil([] { return false; }, 1);
        EXPECT_EQ(client.flowsFinished, 1);
        EXPECT_TRUE(client.Get<core::LoginModel>()->IsLoggedIn.Value());
    }
    // The lower bound 1000000 has seven digits and the highest id, 999999998, has nine.
    EXPECT_THAT(guestId, ::testing::MatchesRegex("Guest[0-9]{7,9}"));
    const std::string token = core::MD5::Md5Sum(guestId + kTestSalt);
    // Exactly one guest login, with these two fields in this order and no others.
    EXPECT_THAT(GuestForms(peer),
                ElementsAre(ElementsAre("guest_id=" + guestId, "request_token=" + token)));
    // The session id handed out by the web login must come back when the game connection opens.
    // The spaces around it keep a longer id such as S-10 from matching.
    const auto access = peer.LinesStartingWith("ACCESS 0 ");
    ASSERT_EQ(access.size(), 1u);
    EXPECT_NE(access[0].find(" sid=S-1 "), std::string::npos) << access[0];
    const auto logic = peer.LinesStartingWith("LOGIC 0 ");
    // Guards the begin() + 6 below. Just the first six messages are compared, in order; later ones
    // may follow.
    ASSERT_GE(logic.size(), 6u);
    EXPECT_THAT(
        std::vector<std::string>(logic.begin(), logic.begin() + 6),
        ElementsAre(
            R"(LOGIC 0 session_started "")", R"(LOGIC 0 load_config "{\"affiliate_id\":400315}")",
            R"(LOGIC 0 game_state_load "")", R"(LOGIC 0 get_current_games_info "")",
            R"(LOGIC 0 get_progressive_bonus "")",
            // The country is the parsed game state's, which comes first.
            R"(LOGIC 0 set_social_info "{\"nick\":\"Player1234\",\"img_url\":\"\",\"country\":\"GB\",\"uid\":\")" +
                guestId + R"(\"}")"));
    // Counted over the whole first run, including the extra second of frames, so a repeated login
    // step would show up here.
    EXPECT_EQ(peer.LinesStartingWith("LOGIC 0 set_social_info").size(), 1u);

    // Ending the run is no logout: the next one logs in as the same guest.
    {
        // The peer keeps running and numbers its connections onwards, so this run's lines begin
        // with "LOGIC 1".
        Client client(preferences, peer.WebLoginUrl());
        ASSERT_TRUE(client.PumpUntil([&] { return client.flowsFinished > 0; }, 30)) << log.Text();
        EXPECT_TRUE(client.PumpUntil([&] { return peer.HasLine("LOGIC 1 set_social_info"); }, 5));
    }
    const auto forms = GuestForms(peer);
    ASSERT_EQ(forms.size(), 2u);
    // Equal forms mean the same guest: the token depends on nothing but the id and the salt, so
    // the same id gives the same token.
    EXPECT_EQ(forms[1], forms[0]);

    // The one log capture spans both runs, so neither may have written the session id, the token,
    // the guest id or the salt.
    for (const std::string& secret : {std::string("S-1"), token, guestId, std::string(kTestSalt)}) {
        EXPECT_FALSE(log.Contains(secret)) << secret;
    }
}

TEST(LoginEndToEnd, ALogoutClosesTheConnectionAndLeavesTheLoginScreen) {
    testing::PeerProcess peer(Scenario());
    engine::MemoryPreferences preferences;
    Client client(preferences, peer.WebLoginUrl());
    ASSERT_TRUE(client.PumpUntil([&] { return client.flowsFinished > 0; }, 30));
    auto state = client.Get<core::AppStateModel>();
    // Leaves the login screen first; otherwise finding the LOGIN state at the end would prove
    // nothing.
    state->FSM().ChangeState(core::AppTransitions::GO_TO_LOBBY);

    client.Get<core::LogoutRequestedSignal>()->Dispatch();
    // The peer has no hold on the client, so no frames are pumped during this wait: the dispatch
    // itself has to start the close.
    EXPECT_TRUE(peer.WaitForLine("CLOSED 0"));
    // Half a second of frames gives a leftover window or a new automatic login time to appear
    // before the checks. The guest must no longer be remembered, or the client could log straight
    // back in.
    client.PumpUntil([] { return false; }, 0.5);
    EXPECT_EQ(state->FSM().CurrentState(), core::AppStates::LOGIN);
    EXPECT_EQ(client.Get<shell::WindowManagerModel>()->Count(), 0);
    auto login = client.Get<core::LoginModel>();
    EXPECT_FALSE(login->IsLoggedIn.Value());
    EXPECT_FALSE(login->IsDurringLogin.Value());
    EXPECT_FALSE(client.Get<AutoLoginModel>()->IsLoggedTo(core::LoginProviders::GUEST));
}

TEST(LoginEndToEnd, MaintenanceCountsDownThenGoesBackToLoginForgettingTheGuest) {
    // The web login answers with the notice and no session, which is why the end of the test
    // expects no connection line and no finished flow.
    testing::PeerProcess peer(Scenario(R"({"maintenance": 2})"));
    engine::MemoryPreferences preferences;
    Client client(preferences, peer.WebLoginUrl());
    auto stack = client.Get<shell::WindowManagerModel>();
    ASSERT_TRUE(client.PumpUntil([&] { return stack->Count() == 1; }, 30));
    // Still remembered while the notice is up. The same check turns false after the countdown,
    // which places the forgetting at the window's end and not at the reply.
    EXPECT_TRUE(client.Get<AutoLoginModel>()->IsLoggedTo(core::LoginProviders::GUEST));
    // The two seconds of the notice, then the window closes.
    ASSERT_TRUE(client.PumpUntil([&] { return stack->Count() == 0; }, 5));
    EXPECT_EQ(client.Get<core::AppStateModel>()->FSM().CurrentState(), core::AppStates::LOGIN);
    EXPECT_FALSE(client.Get<AutoLoginModel>()->IsLoggedTo(core::LoginProviders::GUEST));
    EXPECT_FALSE(peer.HasLine("CONN "));
    EXPECT_EQ(client.flowsFinished, 0);
}

}  // namespace
}  // namespace baize::session
