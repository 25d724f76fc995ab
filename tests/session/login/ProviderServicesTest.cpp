/*
 * Drives the Facebook, Google, Apple and immediate login services against the harness's fake
 * platforms, and checks the login model's flags and the signals that come out. The fixture turns
 * each watched signal into one line of text in a shared list, in order of arrival, so a test can
 * compare whole sequences. A test calls Login or Logout, lets the fake platform answer where one
 * is needed (a delivered dialog, an adapter answer, a raw message or a few frames), then reads the
 * list and the flags. Flags and events carry over from step to step, so a step that wants just its
 * own events clears the list first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/models/LoginModel.h"
#include "core/signals/LoginSignals.h"
#include "session/LoginHarness.h"
#include "session/login/AppleLoginService.h"
#include "session/login/FacebookLoginService.h"
#include "session/login/GoogleLoginService.h"
#include "session/login/GoogleSignInAdapter.h"
#include "session/login/ImmediateLoginServices.h"
#include "support/LogCapture.h"

namespace baize::session {
namespace {

using common::LoginTypes;
using core::LoginStatuses;
using ::testing::ElementsAre;

// The flags after a step, and what the services reported.
class ProviderServices : public ::testing::Test {
protected:
    // The listeners are added after Start, so signals dispatched while starting are not in the
    // list a test sees.
    ProviderServices() {
        harness.Start();
        login = harness.Get<core::LoginModel>();
        auto& injector = harness.Injector();
        keep.push_back(injector.Get<core::LoginStatusSignal>()->AddListener(
            [this](LoginStatuses status, const std::string& provider) {
                // The status is written as its enum number, so the expected texts depend on the
                // numeric values of LoginStatuses, such as 0 at the start of an attempt and 4 at a
                // logout.
                events.push_back("status " + std::to_string(static_cast<int>(status)) + " " +
                                 provider);
            }));
        keep.push_back(injector.Get<core::StartLogingSignal>()->AddListener(
            [this] { events.push_back("start"); }));
        Watch<core::FacebookLoginSuccededSignal, core::FacebookLoginFailedSignal>("facebook");
        Watch<core::GoogleLoginSuccededSignal, core::GoogleLoginFailedSignal>("google");
        Watch<core::AppleLoginSuccededSignal, core::AppleLoginFailedSignal>("apple");
    }

    // Success must carry LoginSuccededData and Failure no argument. The name is captured by copy,
    // because the constructor passes literals whose temporary strings are gone when Watch returns.
    template <class Success, class Failure>
    void Watch(const std::string& name) {
        keep.push_back(
            harness.Get<Success>()->AddListener([this, name](core::LoginSuccededData data) {
                events.push_back(name + " success " + data.UserId + " " + data.AccessToken);
            }));
        keep.push_back(harness.Get<Failure>()->AddListener(
            [this, name] { events.push_back(name + " failed"); }));
    }

    // IsDurringLogin, IsLoggedIn and LoginType as one text.
    std::string Flags() const {
        // With a guest logged in and no attempt running this gives "- in 4"; the last part is the
        // number of the LoginTypes value.
        return std::string(login->IsDurringLogin.Value() ? "during" : "-") + " " +
               (login->IsLoggedIn.Value() ? "in" : "out") + " " +
               std::to_string(static_cast<int>(login->LoginType.Value()));
    }
    // Gives a step a starting state that differs from the expected result, so a flag the service
    // failed to write shows up in the text.
    void SetFlags(bool during, bool in, LoginTypes type) {
        login->IsDurringLogin.SetValue(during);
        login->IsLoggedIn.SetValue(in);
        login->LoginType.SetValue(type);
    }

    LoginHarness harness;
    std::shared_ptr<core::LoginModel> login;
    std::vector<std::string> events;
    // Declared last and therefore destroyed first, before the events and the model that the
    // callbacks reach through this.
    std::vector<engine::Connection> keep;
};

TEST_F(ProviderServices, FacebookSignedInAlreadySucceedsAtOnceWithoutAnAttempt) {
    // The fake holds a token before Login runs, so success comes straight from the call: no
    // status, no start event and nothing to deliver. The token is given before the user id, while
    // the event prints the user id first.
    harness.facebook->SignIn({"fb-token", "fb-7"});
    harness.Get<FacebookLoginService>()->Login();
    EXPECT_THAT(events, ElementsAre("facebook success fb-7 fb-token"));
    EXPECT_EQ(Flags(), "- in 2");
}

TEST_F(ProviderServices, FacebookDialogOutcomesSetTheFlagsOfTheTable) {
    auto service = harness.Get<FacebookLoginService>();
    // Starting as a logged-in guest shows what an attempt leaves alone: until the dialog is
    // answered just the first flag changes, giving "during in 4".
    SetFlags(false, true, LoginTypes::GUEST);
    service->Login();
    EXPECT_THAT(events, ElementsAre("status 0 FACEBOOK", "start"));
    EXPECT_EQ(Flags(), "during in 4");
    EXPECT_THAT(harness.facebook->loginPermissions,
                ElementsAre(std::vector<std::string>{"public_profile", "email"}));
    harness.facebook->Deliver();  // cancelled: a failure
    EXPECT_EQ(events.back(), "facebook failed");
    // The failure also ends the guest's logged-in state, but the type stays at 4; a success is
    // what replaces it.
    EXPECT_EQ(Flags(), "- out 4");

    events.clear();
    // Sets the answer for the next dialog. Login opens it and Deliver hands over the result, so
    // the success event appears after the start event.
    harness.facebook->nextLogin = platform::FacebookAccessToken{"tok", "fb-9"};
    service->Login();
    harness.facebook->Deliver();
    EXPECT_THAT(events, ElementsAre("status 0 FACEBOOK", "start", "facebook success fb-9 tok"));
    EXPECT_EQ(Flags(), "- in 2");

    events.clear();
    service->Logout();
    EXPECT_THAT(events, ElementsAre("status 4 FACEBOOK"));
    EXPECT_EQ(Flags(), "- out 0");
    // Signed out already: nothing more.
    SetFlags(false, true, LoginTypes::GUEST);
    service->Logout();
    // The flags were set back to a guest's, so a second logout that acted would give "- out 0" and
    // a count of 2.
    EXPECT_EQ(harness.facebook->logOuts, 1);
    EXPECT_EQ(Flags(), "- in 4");
}

TEST_F(ProviderServices, GoogleAnswersReachTheServiceThroughTheRootObject) {
    auto service = harness.Get<GoogleLoginService>();
    // Read before the first Login: the object name and client id are already set once the service
    // exists.
    EXPECT_EQ(harness.google->objectName, "RootObject");
    EXPECT_EQ(harness.google->clientId, "000000000000-test.invalid");
    service->Login();
    EXPECT_THAT(events, ElementsAre("status 0 GOOGLE", "start"));
    // The type is still 0 here; it becomes 3 with the success answer, not with the attempt.
    EXPECT_EQ(Flags(), "during out 0");
    EXPECT_EQ(harness.google->Succeed("uid", "tok"), 1);
    EXPECT_THAT(events, ElementsAre("status 0 GOOGLE", "start", "google success uid tok"));
    EXPECT_EQ(Flags(), "- in 3");

    // Logging in again keeps one listener entry: one answer, one success.
    service->Login();
    service->Login();
    // Drops the status and start lines of the two repeated logins, leaving room for the answer
    // alone. A listener added per Login would make this one answer appear several times.
    events.clear();
    harness.google->Succeed("uid2", "tok2");
    EXPECT_THAT(events, ElementsAre("google success uid2 tok2"));

    service->Logout();
    EXPECT_EQ(harness.google->calls.back(), "logout");
    // Unlike Facebook's logout, this one leaves the flags as they were and reports no new type.
    // What it does end is the listening: the late answer below adds no event.
    EXPECT_EQ(Flags(), "- in 3");
    events.clear();
    harness.google->Succeed("late", "late");
    EXPECT_TRUE(events.empty());
}

TEST_F(ProviderServices, GoogleFailuresAndMalformedAnswersClearTheFlags) {
    auto service = harness.Get<GoogleLoginService>();
    // One message as the platform side sends it: the method name, its JSON payload, and a text
    // that must then be found in the log.
    struct Case {
        std::string method;
        std::string payload;
        const char* logged;
    };
    // The first row is a regular failure with a one-element array. The other two are success
    // messages that cannot be used: an array with an id but no token, and an object in place of an
    // array. They end in the same failure signal and flags.
    const Case cases[] = {
        // The log masks what follows "token:", whatever it is.
        {"ZtGoogleSignIn_LoginFailed", R"(["user cancelled"])", "googleLoginFail with token: "},
        {"ZtGoogleSignIn_LoginSucceeded", R"(["only-an-id"])", "malformed"},
        {"ZtGoogleSignIn_LoginSucceeded", R"({"a":1})", "malformed"},
    };
    for (const Case& c : cases) {
        events.clear();
        // Logged in is set to true beforehand, so "- out 0" proves that the failure cleared it.
        SetFlags(false, true, LoginTypes::NONE);
        service->Login();
        // Starts after Login and ends with the iteration, so the text searched for comes from this
        // row's answer and not from an earlier one.
        testing::LogCapture log;
        // Goes through the messenger by object and method name, the route by which platform
        // messages reach the root object, because the fake adapter's Succeed would not produce a
        // malformed payload.
        harness.messenger.Send("RootObject", c.method, c.payload);
        EXPECT_EQ(events.back(), "google failed") << c.payload;
        EXPECT_EQ(Flags(), "- out 0");
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
    }
}

TEST_F(ProviderServices, AppleStoredCredentialStatesDecideBetweenAutoLoginAndTheDialog) {
    platform::AppleCredential dialog;
    dialog.isAppleIdCredential = true;
    dialog.user = "apple-new";
    // The token arrives as bytes. These spell id-tok, the text expected in the success event and
    // in APPLE_TOKEN.
    dialog.identityToken = {'i', 'd', '-', 't', 'o', 'k'};
    // One stored-credential check and what follows it. In both variants the string alternative is
    // an error text; dialogs is the number of sign-in dialogs the row must open.
    struct Case {
        const char* name;
        std::variant<platform::AppleCredentialState, std::string> state;
        std::variant<platform::AppleCredential, std::string> login;
        std::string outcome;
        int dialogs;
        bool keysKept;
    };
    platform::AppleCredential password;  // a credential of another kind
    // Authorized logs in with the stored id and token and opens no dialog. Revoked, not found and
    // a failed check open it once, and its result decides. Transferred fails without a dialog. For
    // example, the revoked row ignores old-token, opens one dialog and ends with apple-new and
    // id-tok.
    const Case cases[] = {
        {"authorized", platform::AppleCredentialState::Authorized, dialog,
         "apple success apple-old old-token", 0, true},
        {"revoked", platform::AppleCredentialState::Revoked, dialog,
         "apple success apple-new id-tok", 1, true},
        {"not found", platform::AppleCredentialState::NotFound, std::string("cancelled"),
         "apple failed", 1, true},
        {"state error", std::string("keychain"), dialog, "apple success apple-new id-tok", 1, true},
        {"unknown state", platform::AppleCredentialState::Transferred, dialog, "apple failed", 0,
         true},
        {"other credential", platform::AppleCredentialState::NotFound, password, "apple failed", 1,
         true},
    };
    auto service = harness.Get<AppleLoginService>();
    ASSERT_TRUE(service->HasManager());
    for (const Case& c : cases) {
        // Written again for each row, because a successful dialog replaces both values with the
        // new user's.
        harness.preferences.SetString("APPLE_USERID", "apple-old");
        harness.preferences.SetString("APPLE_TOKEN", "old-token");
        harness.apple->script->credentialState = [&](const std::string&) { return c.state; };
        harness.apple->script->nextLogin = c.login;
        // The script is shared by the rows, so the counter starts again to count this row's
        // dialogs alone.
        harness.apple->script->logins = 0;
        events.clear();
        testing::LogCapture log;
        service->Login();
        // Compares just the first six characters, the length of "during", since the logged-in flag
        // and the type are left over from the previous row.
        EXPECT_EQ(Flags().substr(0, 6), "during") << c.name;
        // The manager answers from the frame step that the root object runs.
        harness.Frames(3);
        EXPECT_EQ(events.back(), c.outcome) << c.name;
        EXPECT_EQ(harness.apple->script->logins, c.dialogs) << c.name;
        EXPECT_FALSE(login->IsDurringLogin.Value()) << c.name;
        // Neither the new nor the stored token may be written to the log, whatever the outcome.
        EXPECT_FALSE(log.Contains("id-tok")) << c.name;
        EXPECT_FALSE(log.Contains("old-token")) << c.name;
        // Selects the rows whose dialog succeeded: those must have stored the new id and token,
        // while the success line in the log names the user id.
        if (c.outcome.find("apple-new") != std::string::npos) {
            EXPECT_EQ(harness.preferences.GetString("APPLE_USERID"), "apple-new");
            EXPECT_EQ(harness.preferences.GetString("APPLE_TOKEN"), "id-tok");
            EXPECT_TRUE(log.Contains("apple Login SUCCESS userId: apple-new"));
        }
    }
    events.clear();
    // The last row ended in a failed login, yet Logout still removes both keys, reports its status
    // and resets the type to 0.
    service->Logout();
    EXPECT_FALSE(harness.preferences.HasKey("APPLE_USERID"));
    EXPECT_FALSE(harness.preferences.HasKey("APPLE_TOKEN"));
    EXPECT_THAT(events, ElementsAre("status 4 APPLE"));
    EXPECT_EQ(Flags(), "- out 0");
}

// Builds its own harness, because the fixture has already called Start when a test body runs and
// platform support has to be switched off before that.
TEST(AppleLoginServiceTest, WithoutPlatformSupportTheLoginFails) {
    LoginHarness other;
    other.apple->script->supported = false;
    other.Start();
    std::vector<std::string> heard;
    auto failed =
        other.Get<core::AppleLoginFailedSignal>()->AddListener([&] { heard.push_back("failed"); });
    auto service = other.Get<AppleLoginService>();
    EXPECT_FALSE(service->HasManager());
    service->Login();
    // No frame has run: without a manager the failure is dispatched inside Login itself.
    EXPECT_THAT(heard, ElementsAre("failed"));
    EXPECT_FALSE(other.Get<core::LoginModel>()->IsDurringLogin.Value());
}

TEST_F(ProviderServices, TheImmediateServicesSetTheFlagsOfTheTable) {
    // A signed-in Facebook session gives the sid logout something to sign out of, which the count
    // at the end checks.
    harness.facebook->SignIn({"t", "u"});
    struct Case {
        std::function<void()> step;
        const char* flags;
    };
    auto guest = harness.Get<GuestLoginService>();
    auto sid = harness.Get<SidLoginService>();
    auto web = harness.Get<WebGLLoginService>();
    // The rows run in order on the same model, each starting from the flags of the row before.
    // Guest and web logouts keep their type (4 and 5), while the sid logout resets it to 0. The
    // sid login leaves both flags set, "during in 7", because it is not finished when the call
    // returns.
    const Case cases[] = {
        {[&] { guest->Login(); }, "- in 4"},    {[&] { guest->Logout(); }, "- out 4"},
        {[&] { sid->Login(); }, "during in 7"}, {[&] { sid->Logout(); }, "- out 0"},
        {[&] { web->Login(); }, "- in 5"},      {[&] { web->Logout(); }, "- out 5"},
    };
    for (const Case& c : cases) {
        c.step();
        EXPECT_EQ(Flags(), c.flags);
    }
    // The saved session's logout signs out of Facebook too; the guest's login remembers it.
    EXPECT_EQ(harness.facebook->logOuts, 1);
    EXPECT_EQ(harness.preferences.GetInt("GUEST"), 1);
}

}  // namespace
}  // namespace baize::session
