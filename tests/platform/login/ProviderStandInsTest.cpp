/*
 * Tests the desktop replacements for the Facebook, Google and Apple sign-ins, and the messenger
 * that carries Google's answer to a scene object. No answer arrives inside the call that asks for
 * it: Facebook and Google post theirs to a queue the test runs by hand, and the scripted Apple
 * manager holds its own until Update. The tests therefore check twice, for silence right after the
 * call and for the answer after the queue or the frame step has run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "platform/login/DesktopFacebookSdk.h"
#include "platform/login/DesktopGoogleSignIn.h"
#include "platform/login/IAppleSignIn.h"
#include "platform/login/ScriptedAppleSignIn.h"
#include "platform/messaging/IMessageReceiver.h"
#include "platform/messaging/SceneMessenger.h"
#include "support/LogCapture.h"

namespace baize::platform {
namespace {

// Callbacks posted "to the main thread" wait here until the test runs them.
struct Posted {
    std::vector<std::function<void()>> queue;
    // The returned function holds a pointer to this object, so a Posted must neither move nor die
    // while an SDK can still post to it.
    MainThreadPost Post() {
        return [this](std::function<void()> f) { queue.push_back(std::move(f)); };
    }
    // Takes the queue away before running it. A callback that posts again then appends to the
    // empty queue and waits for the next Run, where appending to the vector being walked would
    // invalidate the loop's iterators.
    void Run() {
        auto now = std::move(queue);
        queue.clear();
        for (auto& f : now) {
            f();
        }
    }
};

// Keeps each method and text it is sent. Returning true reports the message as taken, which is
// what makes Send answer 1 for RootObject.
class Inbox : public engine::Cloneable<Inbox>, public IMessageReceiver {
public:
    std::vector<std::pair<std::string, std::string>> messages;
    bool ReceiveMessage(const std::string& method, const std::string& text) override {
        messages.emplace_back(method, text);
        return true;
    }
};

// The token contains a quotation mark so that the Google test can see it escaped in the JSON
// array.
const DeveloperIdentity kIdentity{"dev-1", "tok\"en", "Ann", "https://p.example/a.png"};

TEST(DesktopFacebookSdk, SignsInOnlyWithADeveloperIdentityAndAnswersLater) {
    struct Case {
        std::optional<DeveloperIdentity> identity;
        bool init;
        bool signedIn;
        const char* error;
    };
    // The second case is initialised but has no identity; the third has an identity but skips
    // Init. Each must give its own error text, and still through the posted callback.
    const Case cases[] = {
        {kIdentity, true, true, ""},
        {std::nullopt, true, false, "no developer identity for facebook"},
        {kIdentity, false, false, "the SDK is not initialised"},
    };
    for (const Case& c : cases) {
        Posted posted;
        DesktopFacebookSdk sdk(c.identity, posted.Post());
        bool initialised = false;
        if (c.init) {
            sdk.Init([&] { initialised = true; });
            // Even the Init callback waits for the queue, so code that relies on it must not
            // expect it before Init returns.
            EXPECT_FALSE(initialised);
            posted.Run();
            EXPECT_TRUE(initialised);
            sdk.ActivateApp();
            EXPECT_TRUE(sdk.IsActivated());
        }
        std::optional<FacebookLoginResult> result;
        sdk.LogInWithReadPermissions({"public_profile", "email"},
                                     [&](const FacebookLoginResult& r) { result = r; });
        EXPECT_FALSE(result);
        posted.Run();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->AccessToken.has_value(), c.signedIn);
        EXPECT_EQ(result->Error, c.error);
        EXPECT_EQ(sdk.IsLoggedIn(), c.signedIn);
        if (c.signedIn) {
            EXPECT_EQ(sdk.CurrentAccessToken()->UserId, "dev-1");
            EXPECT_EQ(sdk.CurrentAccessToken()->TokenString, "tok\"en");
            sdk.LogOut();
            // Logging out takes effect at once, without running the queue, and removes the token
            // too.
            EXPECT_FALSE(sdk.IsLoggedIn());
            EXPECT_FALSE(sdk.CurrentAccessToken());
        }
    }
}

class GoogleStandIn : public ::testing::Test {
protected:
    // The scene owns the component and the fixture keeps only a plain pointer, valid as long as
    // RootObject lives.
    GoogleStandIn() { inbox = &engine.GetScene().CreateObject("RootObject").AddComponent<Inbox>(); }
    // Must stay ahead of the messenger: members are built in declaration order, and the messenger
    // is given this engine's scene.
    engine::Engine engine;
    SceneMessenger messenger{engine.GetScene()};
    Posted posted;
    Inbox* inbox = nullptr;
};

TEST_F(GoogleStandIn, AnswersTheObjectGivenAtInitWithATextArray) {
    DesktopGoogleSignIn bridge(kIdentity, messenger, posted.Post());
    bridge.Init("client", "RootObject");
    // The profile is empty until a login has succeeded, even though the identity was given at
    // construction.
    EXPECT_EQ(bridge.GetGivenName(), "");
    bridge.Login();
    EXPECT_TRUE(inbox->messages.empty());
    posted.Run();
    ASSERT_EQ(inbox->messages.size(), 1u);
    EXPECT_EQ(inbox->messages[0].first, "ZtGoogleSignIn_LoginSucceeded");
    // The answer is one JSON array with the user id first and the token second, the quotation mark
    // in the token escaped.
    EXPECT_EQ(inbox->messages[0].second, R"(["dev-1","tok\"en"])");
    EXPECT_EQ(bridge.GetGivenName(), "Ann");
    EXPECT_EQ(bridge.GetPhotoUrl(), "https://p.example/a.png");
    bridge.Logout();
    // Logout clears the profile that the login filled in.
    EXPECT_EQ(bridge.GetPhotoUrl(), "");
}

TEST_F(GoogleStandIn, FailsWithoutAnIdentity) {
    DesktopGoogleSignIn bridge(std::nullopt, messenger, posted.Post());
    bridge.Init("client", "RootObject");
    bridge.Login();
    posted.Run();
    ASSERT_EQ(inbox->messages.size(), 1u);
    EXPECT_EQ(inbox->messages[0].first, "ZtGoogleSignIn_LoginFailed");
    EXPECT_EQ(inbox->messages[0].second, R"(["no developer identity for google"])");
}

TEST_F(GoogleStandIn, AMessageForAMissingOrDeafObjectIsAWarning) {
    engine.GetScene().CreateObject("Deaf");
    testing::LogCapture log;
    // Send returns 0 both for a name with no object and for an object without a receiver; the log
    // tells the two apart. The warnings name the object or method but leave out the text, which
    // may hold a token.
    EXPECT_EQ(messenger.Send("Nobody", "M", "secret text"), 0);
    EXPECT_EQ(messenger.Send("Deaf", "M", "secret text"), 0);
    EXPECT_EQ(messenger.Send("RootObject", "M", "t"), 1);
    EXPECT_TRUE(log.Contains("no active object named Nobody"));
    EXPECT_TRUE(log.Contains("Deaf has no receiver for M"));
    EXPECT_FALSE(log.Contains("secret text"));
}

TEST(AppleSignIn, TheDesktopHasNoSupportAndNoManager) {
    DesktopAppleSignIn apple;
    EXPECT_FALSE(apple.IsCurrentPlatformSupported());
    EXPECT_EQ(apple.CreateManager(), nullptr);
}

TEST(AppleSignIn, TheScriptedManagerAnswersFromItsFrameStep) {
    ScriptedAppleSignIn apple;
    // The script decides each answer: a credential state goes to the first callback, a string to
    // the second as the error.
    apple.script->credentialState =
        [](const std::string& user) -> std::variant<AppleCredentialState, std::string> {
        if (user == "bad") {
            return std::string("keychain error");
        }
        return AppleCredentialState::Authorized;
    };
    auto manager = apple.CreateManager();
    std::vector<std::string> heard;
    manager->GetCredentialState(
        "u1", [&](AppleCredentialState) { heard.push_back("state"); },
        [&](const std::string& e) { heard.push_back(e); });
    manager->GetCredentialState(
        "bad", [&](AppleCredentialState) { heard.push_back("state"); },
        [&](const std::string& e) { heard.push_back(e); });
    // Both requests wait until Update, which then answers them in the order they were made.
    EXPECT_TRUE(heard.empty());
    manager->Update();
    EXPECT_EQ(heard, (std::vector<std::string>{"state", "keychain error"}));
    // Support is looked up at each CreateManager call, so switching it off after one manager was
    // made still affects the next.
    apple.script->supported = false;
    EXPECT_EQ(apple.CreateManager(), nullptr);
}

}  // namespace
}  // namespace baize::platform
