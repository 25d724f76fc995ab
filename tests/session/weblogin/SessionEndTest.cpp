/*
 * Checks how a session is taken down, by logout and by account deletion, on a started
 * LoginHarness. The fixture and a small provider write a short text into one shared events list as
 * each step happens, so the order of the provider logout, the disconnect, the logged-out signal
 * and the closing of windows can be compared as a sequence. Tests dispatch a signal and then read
 * that list, the models and the log. For a deletion, the test also answers the HTTP request and
 * runs frames first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/models/ConfigModel.h"
#include "core/models/GamestateConnectionModel.h"
#include "core/models/LogicConnectionStatusModel.h"
#include "core/models/LoginModel.h"
#include "core/models/PlayerFriendsModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/PlayerSocialModel.h"
#include "core/signals/ConnectionSignals.h"
#include "core/signals/LoginSignals.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "core/state/AppTransitions.h"
#include "session/LoginHarness.h"
#include "session/login/AutoLoginModel.h"
#include "session/login/ImmediateLoginServices.h"
#include "support/LogCapture.h"

namespace baize::session {
namespace {

using core::LoginProviders;
using ::testing::ElementsAre;

// A provider that counts its logouts.
class CountingService final : public ILoginService {
public:
    // Not owned, and null until a test points it at the fixture's list. Logout writes through it
    // without a check, so set it before the provider can be logged out.
    std::vector<std::string>* events = nullptr;
    void Login() override {}
    void Logout() override { events->push_back("provider logout"); }
    core::LoginProviders LoginProvider() const override { return LoginProviders::FAKE; }
};

class SessionEnd : public ::testing::Test {
protected:
    SessionEnd() {
        harness.Start();
        login = harness.Get<core::LoginModel>();
        auto& injector = harness.Injector();
        // The shell's login-screen command, bound to the same signal, changes the state.
        keep.push_back(injector.Get<core::LoggedOutFromVoskSignal>()->AddListener(
            [this] { events.push_back("logged out"); }));
        keep.push_back(injector.Get<core::CloseAllWindowsSignal>()->AddListener(
            [this] { events.push_back("close windows"); }));
        harness.vosk->onDisconnect = [this] { events.push_back("disconnect"); };
    }

    // The root's teardown closes the connection again, after the test's own state is gone.
    ~SessionEnd() override { harness.vosk->onDisconnect = nullptr; }

    void Logout() { harness.Get<core::LogoutRequestedSignal>()->Dispatch(); }

    // Members are destroyed in reverse order, so harness goes last, after events. The disconnect
    // hook writes to events, which is why the destructor has to clear it first.
    LoginHarness harness;
    std::shared_ptr<core::LoginModel> login;
    std::vector<std::string> events;
    std::vector<engine::Connection> keep;
};

TEST_F(SessionEnd, LogoutRunsItsStepsInOrderAndTheStateChangeSeesTheOldSession) {
    auto provider = std::make_shared<CountingService>();
    provider->events = &events;
    login->AuthenticationProvider = provider;
    login->IsLoggedIn.SetValue(true);
    login->IsDurringLogin.SetValue(true);
    auto autoLogin = harness.Get<AutoLoginModel>();
    autoLogin->LoginTo(LoginProviders::GUEST);
    // Holding both old objects keeps their addresses in use, so the inequality checks after the
    // logout really prove that new ones were made.
    auto oldConfig = harness.Get<core::ConfigModel>();
    auto oldStatus = harness.Get<core::LogicConnectionStatusModel>();
    oldConfig->AffiliateId = "17";
    // Taken by reference before the logout and read through it afterwards: the player's model is
    // expected to be emptied in place, unlike the config, which is replaced.
    auto& social = harness.Get<core::PlayerGamestateModel>()->PlayerSocialModel();
    social.AvatarURL = "http://pics.example/a.png";
    harness.Get<core::PlayerFriendsModel>()->NotPlayingFriends["fb_55"] =
        std::make_shared<core::FriendSocialModel>();

    // Seen from the change of state: the remembered login and the old session objects.
    bool remembered = false;
    bool sameConfig = false;
    auto state = harness.Get<core::AppStateModel>();
    // Leaves the login state before the subscription is made, so the callback sees only the change
    // that the logout causes.
    state->FSM().ChangeState(core::AppTransitions::GO_TO_LOBBY);
    keep.push_back(
        state->FSM().StateChanged.Subscribe([&](core::AppFSM&, const core::AppStateChangedArgs&) {
            remembered = autoLogin->IsLoggedTo(LoginProviders::GUEST);
            sameConfig = harness.Get<core::ConfigModel>() == oldConfig;
        }));

    Logout();
    EXPECT_THAT(events,
                ElementsAre("provider logout", "disconnect", "logged out", "close windows"));
    // Both flags start false, so these checks also fail if no state change was reported. With the
    // checks below they fix the order: the state changes first, then the login is forgotten and
    // the session objects are replaced.
    EXPECT_TRUE(remembered);
    EXPECT_TRUE(sameConfig);
    EXPECT_EQ(state->FSM().CurrentState(), core::AppStates::LOGIN);
    EXPECT_FALSE(autoLogin->IsLoggedTo(LoginProviders::GUEST));
    EXPECT_NE(harness.Get<core::ConfigModel>(), oldConfig);
    EXPECT_EQ(harness.Get<core::ConfigModel>()->AffiliateId, "400315");
    EXPECT_NE(harness.Get<core::LogicConnectionStatusModel>(), oldStatus);
    EXPECT_FALSE(login->IsLoggedIn.Value());
    EXPECT_FALSE(login->IsDurringLogin.Value());
    // Then the models of the player are emptied.
    EXPECT_FALSE(social.AvatarURL.has_value());
    EXPECT_TRUE(harness.Get<core::PlayerFriendsModel>()->NotPlayingFriends.empty());
}

TEST_F(SessionEnd, ALogoutInsideTheDisconnectAndTwoInARowRunEveryStep) {
    auto provider = std::make_shared<CountingService>();
    provider->events = &events;
    login->AuthenticationProvider = provider;
    // Closing the connection reports the loss, whose handler asks for a logout again.
    bool nested = false;
    harness.vosk->onDisconnect = [&] {
        events.push_back("disconnect");
        if (!nested) {
            // Set before the inner call, since that logout disconnects too and would otherwise
            // recurse without end.
            nested = true;
            Logout();
        }
    };
    Logout();
    // The inner logout runs whole inside the outer disconnect, so its last two steps come before
    // the outer one's. Both reach the provider, which shows that a logout leaves it in the login
    // model.
    EXPECT_THAT(events,
                ElementsAre("provider logout", "disconnect", "provider logout", "disconnect",
                            "logged out", "close windows", "logged out", "close windows"));
    events.clear();
    Logout();
    EXPECT_THAT(events,
                ElementsAre("provider logout", "disconnect", "logged out", "close windows"));
    EXPECT_EQ(harness.vosk->disconnects, 3);
}

TEST_F(SessionEnd, ALogoutBeforeAnyLoginSkipsTheProvider) {
    Logout();
    EXPECT_THAT(events, ElementsAre("disconnect", "logged out", "close windows"));
}

TEST_F(SessionEnd, DeletionPostsTheSessionAndLogsOutOnAnyReplyWithoutAnError) {
    auto connection = harness.Get<core::GamestateConnectionModel>();
    connection->SetSid("S-1");
    connection->user_id = 1234;
    struct Case {
        int status;
        std::string body;
        bool logsOut;
        const char* logged;
    };
    // The status decides, not the body: a 200 whose JSON says failed still logs out, and a 204
    // with an empty body logs just the prefix. The 500 keeps the session.
    const Case cases[] = {
        {200, R"({"result":"failed"})", true, R"(DeleteAccount: {"result":"failed"})"},
        {204, "", true, "DeleteAccount: "},
        {500, "{}", false, "DeleteAccount ERROR: HTTP 500"},
    };
    for (const Case& c : cases) {
        events.clear();
        harness.Get<core::DeleteAccountRequestedSignal>()->Dispatch();
        ASSERT_FALSE(harness.http.logins.empty());
        const auto& request = harness.http.logins.back()->request;
        EXPECT_EQ(request.url, std::string(kTestWebLogin) + "/delete-account/");
        const auto& form = std::get<engine::HttpUrlEncodedForm>(request.body).fields;
        ASSERT_EQ(form.size(), 2u);
        EXPECT_EQ(form[0].name + "=" + form[0].value, "sid=S-1");
        EXPECT_EQ(form[1].name + "=" + form[1].value, "userId=1234");
        // Starts after the request was sent, so the log checks cover the handling of the reply and
        // the logout that follows it.
        testing::LogCapture log;
        ScriptedHttp::Reply(*harness.http.logins.back(), c.body, c.status);
        harness.Frames(2);
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
        EXPECT_EQ(!events.empty(), c.logsOut) << c.status;
        EXPECT_FALSE(log.Contains("S-1"));
        // The next case deletes within a fresh session again.
        connection = harness.Get<core::GamestateConnectionModel>();
        connection->SetSid("S-1");
        connection->user_id = 1234;
    }
}

}  // namespace
}  // namespace baize::session
