/*
 * Tests turning a guest session into a provider login from the conversion window. Pressing a
 * button signs in with the provider behind a waiting window, then sends a link request with the
 * guest id, the user id, a hash and the access token. The reply decides the rest: a boolean answer
 * ends the session with a logout, anything else returns to the window for another try. The fixture
 * starts the login harness as a guest, opens the window and collects the resulting signals as text
 * in events, while the scripted HTTP holds each request until a test replies.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "core/models/LoginModel.h"
#include "core/signals/ConnectionSignals.h"
#include "core/signals/LoginSignals.h"
#include "core/signals/WindowSignals.h"
#include "core/types/MD5.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Selectable.h"
#include "session/LoginHarness.h"
#include "session/RequestServicesRegistration.h"
#include "session/conversion/ConvertGuestController.h"
#include "session/login/AutoLoginModel.h"
#include "session/login/GuestModeModel.h"
#include "shell/dialogs/DialogTemplates.h"
#include "shell/windows/WindowManagerModel.h"
#include "support/LogCapture.h"

namespace baize::session {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::UnorderedElementsAreArray;

// Keeps the form's order, which the link test relies on. A body that is not a URL-encoded form
// gives an empty list.
std::vector<std::string> FieldNames(const engine::HttpRequest& request) {
    std::vector<std::string> names;
    if (const auto* form = std::get_if<engine::HttpUrlEncodedForm>(&request.body)) {
        for (const auto& field : form->fields) {
            names.push_back(field.name);
        }
    }
    return names;
}

// Returns the first field of that name. The marker for an absent field keeps it apart from one
// that is present but empty.
std::string Field(const engine::HttpRequest& request, const std::string& name) {
    if (const auto* form = std::get_if<engine::HttpUrlEncodedForm>(&request.body)) {
        for (const auto& field : form->fields) {
            if (field.name == name) {
                return field.value;
            }
        }
    }
    return "<missing>";
}

// The client's root with the conversion window open over a guest session.
class ConvertGuestTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.Start([this](core::RootBindingExtensions& extensions) {
            AddRequestServices(harness.engine.Templates(), extensions);
        });
        // The dialog builder the waiting window needs, as the loading scene makes it.
        harness.engine.GetScene().Instantiate(
            *harness.engine.Templates().Find(shell::DialogTemplates::kConstructor));
        // Lets the freshly created dialog builder run a frame before a window is asked for.
        harness.Frames(1);
        // Set before the window opens, so the conversion begins from a guest login.
        harness.Get<core::LoginModel>()->LoginType.SetValue(common::LoginTypes::GUEST);
        // Kept for the expected guest_id and for recomputing the request hash.
        guest = harness.Get<GuestModeModel>()->GuestID();
        // The three listeners are attached before the window opens, so no outcome signal can be
        // missed.
        connections.push_back(harness.Get<core::LogoutRequestedSignal>()->AddListener(
            [this] { events.push_back("logout"); }));
        connections.push_back(harness.Get<core::SucceedConvertGuestSignal>()->AddListener(
            [this](common::LoginTypes t) { events.push_back("converted " + Name(t)); }));
        connections.push_back(harness.Get<core::FailConvertGuestSignal>()->AddListener(
            [this](common::LoginTypes t) { events.push_back("not converted " + Name(t)); }));
        harness.Get<core::ShowConvertGuestWindowSignal>()->Dispatch();
        harness.Frames(2);
        windows = harness.Get<shell::WindowManagerModel>();
        ASSERT_EQ(windows->Count(), 1);
        // A bare pointer into the scene, usable only while the conversion window is open; tests
        // that close the window must not use it afterwards.
        window = windows->Windows().back()->SceneObject();
        ASSERT_NE(window, nullptr);
    }

    static std::string Name(common::LoginTypes type) {
        return std::to_string(static_cast<int>(type));
    }

    template <class Controller>
    Controller& Button() {
        auto* controller = window->GetComponentInChildren<Controller>(true);
        EXPECT_NE(controller, nullptr);
        return *controller;
    }

    static engine::Button& ButtonOf(ConvertGuestController& controller) {
        return *controller.button.Get();
    }

    static void Press(ConvertGuestController& controller) {
        engine::PointerEventData click;
        // Sends the click to the button component itself, with no pointer position involved. It
        // still passes through the button's own handling, so a blocked button ignores it.
        ButtonOf(controller).OnPointerClick(click);
    }

    // Signs in with the Facebook stand-in from the window's button: the link request waits.
    std::shared_ptr<ScriptedHttp::Sent> SignInAndLink() {
        auto& button = Button<ConvertToFbController>();
        // The scripted answer has to be in place before the press; Deliver then hands it over as
        // the provider's reply.
        harness.facebook->nextLogin = platform::FacebookAccessToken{"fb-token-secret", "fb-77"};
        Press(button);
        harness.facebook->Deliver();
        harness.Frames(1);
        EXPECT_EQ(harness.http.logins.size(), 1u);
        // Null when no request was sent, which is why callers assert on the result before
        // replying.
        return harness.http.logins.empty() ? nullptr : harness.http.logins.back();
    }

    LoginHarness harness;
    std::vector<engine::Connection> connections;
    std::vector<std::string> events;
    std::string guest;
    std::shared_ptr<shell::WindowManagerModel> windows;
    engine::SceneObject* window = nullptr;
};

TEST_F(ConvertGuestTest, EachButtonLinksToItsProviderWithTheFieldsInOrder) {
    const core::LoginSuccededData data{"uid-5", "access-5"};
    struct Case {
        ConvertGuestController* controller;
        const char* path;
    };
    const Case cases[] = {
        {&Button<ConvertToFbController>(), "/android-qdx-facebook/"},
        {&Button<ConvertToGooglePlusController>(), "/android-qdx-google/"},
        {&Button<ConvertToAppleController>(), "/android-qdx-apple/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Builds the request directly from given login data, so the three providers are compared
        // without signing in. They differ only in the path.
        const engine::HttpRequest request = c.controller->LinkRequest(data);
        EXPECT_EQ(request.url,
                  std::string(kTestWebLogin) + c.path + "?r=user/linkGuest&use_new_fb_app=1");
        EXPECT_THAT(FieldNames(request),
                    ElementsAre("guest_id", "user_uid", "request_token", "access_token"));
        EXPECT_EQ(Field(request, "guest_id"), guest);
        EXPECT_EQ(Field(request, "user_uid"), "uid-5");
        // The token is the MD5 of guest id, user id and salt joined in that order with nothing
        // between them.
        EXPECT_EQ(Field(request, "request_token"), core::MD5::Md5Sum(guest + "uid-5" + kTestSalt));
        EXPECT_EQ(Field(request, "access_token"), "access-5");
    }
}

TEST_F(ConvertGuestTest, TheLinkWaitsBehindTheWaitingWindowWithTheButtonBlocked) {
    // Capturing starts before the press, so the secrecy checks at the end cover sign-in, request
    // and reply.
    testing::LogCapture log;
    auto& button = Button<ConvertToFbController>();
    harness.facebook->nextLogin = platform::FacebookAccessToken{"fb-token-secret", "fb-77"};
    Press(button);
    harness.Frames(1);
    EXPECT_EQ(windows->Count(), 2);  // the waiting window over the conversion window
    EXPECT_FALSE(ButtonOf(button).IsInteractable());

    harness.facebook->Deliver();
    harness.Frames(1);
    ASSERT_EQ(harness.http.logins.size(), 1u);
    EXPECT_EQ(Field(harness.http.logins[0]->request, "user_uid"), "fb-77");
    EXPECT_EQ(Field(harness.http.logins[0]->request, "access_token"), "fb-token-secret");
    // The sign-in alone changes the login's provider while the guest session goes on.
    EXPECT_EQ(harness.Get<core::LoginModel>()->LoginType.Value(), common::LoginTypes::FACEBOOK);

    // Blocked: a second press neither signs in again nor sends a second request.
    Press(button);
    // Had the blocked press started another sign-in, this delivery would complete it and a second
    // request would show up.
    harness.facebook->Deliver();
    harness.Frames(1);
    EXPECT_EQ(harness.http.logins.size(), 1u);
    EXPECT_EQ(windows->Count(), 2);

    // An empty object is no answer to the conversion, so the waiting window closes and the button
    // is released while the conversion window stays.
    ScriptedHttp::Reply(*harness.http.logins[0], "{}");
    harness.Frames(2);
    EXPECT_TRUE(ButtonOf(button).IsInteractable());
    EXPECT_EQ(windows->Count(), 1);
    // The access token, the salt and the hash computed from them and the ids must stay out of the
    // log.
    EXPECT_THAT(log.Text(), Not(HasSubstr("fb-token-secret")));
    EXPECT_THAT(log.Text(), Not(HasSubstr(kTestSalt)));
    EXPECT_THAT(log.Text(), Not(HasSubstr(core::MD5::Md5Sum(guest + "fb-77" + kTestSalt))));
}

// One server reply with its expected outcome. An empty events list means the guest session goes
// on, and the test picks its further checks by that.
struct LinkAnswer {
    const char* name;
    const char* body;
    int status;
    std::vector<std::string> events;
    // False only for a confirmed conversion; a refused one also logs out but leaves the guest id
    // stored.
    bool guestKept;
    std::vector<std::string> logLines;
};

// GoogleTest picks this up to print the parameter by its name in messages.
void PrintTo(const LinkAnswer& answer, std::ostream* out) {
    *out << answer.name;
}

class ConvertGuestAnswerTest : public ConvertGuestTest,
                               public ::testing::WithParamInterface<LinkAnswer> {};

TEST_P(ConvertGuestAnswerTest, EndsTheSessionOnAnAnswerAndKeepsItOtherwise) {
    const LinkAnswer& c = GetParam();
    testing::LogCapture log;
    auto link = SignInAndLink();
    ASSERT_NE(link, nullptr);
    ScriptedHttp::Reply(*link, c.body, c.status);
    harness.Frames(2);
    // The order of the logout and the conversion signal is deliberately left open.
    EXPECT_THAT(events, UnorderedElementsAreArray(c.events));
    EXPECT_EQ(harness.preferences.HasKey(GuestModeModel::kGuestIdKey), c.guestKept);
    for (const auto& line : c.logLines) {
        EXPECT_TRUE(log.Contains(line)) << line << "\n" << log.Text();
    }
    auto autoLogin = harness.Get<AutoLoginModel>();
    // Splits the outcomes: without an answer the automatic login must not yet point to the
    // provider, with either answer it must.
    if (c.events.empty()) {
        // The session goes on; the window is back for another try.
        EXPECT_TRUE(ButtonOf(Button<ConvertToFbController>()).IsInteractable());
        EXPECT_EQ(windows->Count(), 1);
        EXPECT_FALSE(autoLogin->IsLoggedTo(core::LoginProviders::FACEBOOK));
    } else {
        // Either answer: the next start logs in with the provider.
        EXPECT_TRUE(autoLogin->IsLoggedTo(core::LoginProviders::FACEBOOK));
        EXPECT_FALSE(autoLogin->IsLoggedTo(core::LoginProviders::GUEST));
    }
}

// The 2 in the events is the number of the login type passed with the signal. An answer counts
// only if "converted" is a boolean, so {"converted":"yes"} is handled like {} or a page that is
// not JSON: the body is logged and the session stays. With status 500 the error is logged and even
// a valid JSON body ends on the "null request" line.
INSTANTIATE_TEST_SUITE_P(
    Replies, ConvertGuestAnswerTest,
    ::testing::Values(
        LinkAnswer{"Converted", R"({"converted":true})", 200, {"converted 2", "logout"}, false, {}},
        LinkAnswer{
            "NotConverted", R"({"converted":false})", 200, {"not converted 2", "logout"}, true, {}},
        LinkAnswer{"NoAnswer",
                   "{}",
                   200,
                   {},
                   true,
                   {"ConvertTo FACEBOOK Controller -> parse request -> {}"}},
        LinkAnswer{"TextAnswer",
                   R"({"converted":"yes"})",
                   200,
                   {},
                   true,
                   {R"(ConvertTo FACEBOOK Controller -> parse request -> {"converted":"yes"})"}},
        LinkAnswer{"NotJson",
                   "<html>busy</html>",
                   200,
                   {},
                   true,
                   {"ConvertTo FACEBOOK Controller -> parse request -> <html>busy</html>"}},
        LinkAnswer{"ServerError",
                   R"({"error":"x"})",
                   500,
                   {},
                   true,
                   {"Convert guest ERROR: HTTP 500",
                    R"(ConvertTo FACEBOOK Controller -> null request -> {"error":"x"})"}}),
    [](const ::testing::TestParamInfo<LinkAnswer>& info) { return std::string(info.param.name); });

TEST_F(ConvertGuestTest, AFailedOrCancelledSignInClosesTheWaitingWindowSilently) {
    testing::LogCapture log;
    auto& button = Button<ConvertToFbController>();
    harness.facebook->nextLogin.reset();  // the dialog is dismissed: reported as a failure
    Press(button);
    harness.Frames(1);
    EXPECT_EQ(windows->Count(), 2);
    harness.facebook->Deliver();
    harness.Frames(2);
    EXPECT_EQ(windows->Count(), 1);
    EXPECT_TRUE(ButtonOf(button).IsInteractable());
    EXPECT_TRUE(harness.http.logins.empty());
    EXPECT_TRUE(events.empty());
    // Closing the sign-in dialog is an ordinary choice, so nothing about the conversion may appear
    // in the log.
    EXPECT_FALSE(log.Contains("Convert")) << log.Text();

    // A cancel signal (no provider raises one here) ends the wait the same way.
    harness.facebook->nextLogin = platform::FacebookAccessToken{"t", "u"};
    Press(button);
    // Dispatched before the scripted login is delivered, so the wait ends while the provider's
    // answer is still outstanding.
    harness.Get<core::FacebookLoginCanceledSignal>()->Dispatch();
    harness.Frames(2);
    EXPECT_EQ(windows->Count(), 1);
    EXPECT_TRUE(ButtonOf(button).IsInteractable());
    harness.facebook->Deliver();  // the late answer finds no listener
    harness.Frames(1);
    EXPECT_TRUE(harness.http.logins.empty());
}

TEST_F(ConvertGuestTest, ClosingTheWindowStopsTheLinkWaitingForItsReply) {
    auto link = SignInAndLink();
    ASSERT_NE(link, nullptr);
    // Closes the waiting window and the conversion window together, with the link request still
    // unanswered.
    harness.Get<core::CloseAllWindowsSignal>()->Dispatch();
    harness.Frames(2);
    EXPECT_EQ(windows->Count(), 0);
    // The reply is a successful conversion, the strongest case: even that must raise no signal
    // once the window is gone.
    ScriptedHttp::Reply(*link, R"({"converted":true})");
    harness.Frames(2);
    EXPECT_TRUE(events.empty());
}

TEST_F(ConvertGuestTest, AReplyAfterTheWaitingWindowWasClosedByHandClosesTheConversionWindow) {
    // A back press closes the waiting window; the reply's own close then takes the window below,
    // and the button's component goes with it while it handles the reply.
    auto link = SignInAndLink();
    ASSERT_NE(link, nullptr);
    harness.Get<core::CloseTopWindowSignal>()->Dispatch();
    harness.Frames(1);
    // One of the two windows is gone, and the one left is the conversion window.
    ASSERT_EQ(windows->Count(), 1);
    ScriptedHttp::Reply(*link, R"({"converted":false})");
    harness.Frames(3);
    EXPECT_EQ(windows->Count(), 0);
    // The outcome must still be reported in full, although handling the reply closed the window
    // that held the button.
    EXPECT_THAT(events, UnorderedElementsAreArray({"not converted 2", "logout"}));
}

}  // namespace
}  // namespace baize::session
