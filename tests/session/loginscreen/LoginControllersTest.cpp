/*
 * Covers how a login is started or held back on the login screen: automatic requests from stored
 * preferences, the provider buttons, and the dialog for a missing connection. Requests are
 * observed as signals, while the login and connectivity models are the state that the components
 * and the tests both read and write. Stored values go in before the harness starts, and a
 * component gets a frame to start before a test relies on it. From then on most reactions happen
 * inside the call that changes a model; closing the dialog is given further frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/models/ConnectToInternetModel.h"
#include "core/models/LoginModel.h"
#include "core/models/LoginProviders.h"
#include "core/root/ClientBootstrap.h"
#include "core/signals/LoginSignals.h"
#include "core/signals/WindowSignals.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "net/vosk/GamestateService.h"
#include "net/vosk/VoskSignals.h"
#include "session/LoginHarness.h"
#include "session/login/AutoLoginModel.h"
#include "session/login/LoginProviderNames.h"
#include "session/loginscreen/AddLoginControllersCommand.h"
#include "session/loginscreen/AutoLoginController.h"
#include "session/loginscreen/CheckInternetConnectionStatusController.h"
#include "session/loginscreen/LoginButton.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "shell/windows/WindowManagerModel.h"
#include "support/LogCapture.h"

namespace baize::session {
namespace {

using core::LoginProviders;
using ::testing::ElementsAre;

// A table connection, for the disconnects the login buttons must ignore.
class TableLink final : public net::VoskService {
public:
    VoskIdentities Identity() const override { return VoskIdentities::TableService; }
};

// Records which login requests were dispatched, in order.
class RequestLog {
public:
    // The six signals write to one list, which keeps the order between different providers. Create
    // it before the action under test, as requests sent earlier are not recorded.
    explicit RequestLog(LoginHarness& harness) {
        Watch<core::VoskLoginViaGuestRequestedSignal>(harness, "guest");
        Watch<core::VoskLoginViaAppleRequestedSignal>(harness, "apple");
        Watch<core::VoskLoginViaFacebookRequestedSignal>(harness, "facebook");
        Watch<core::VoskLoginViaSidRequestedSignal>(harness, "sid");
        Watch<core::VoskLoginViaGoogleRequestedSignal>(harness, "google");
        Watch<core::WebGLLoginRequestedSignal>(harness, "webgl");
    }
    std::vector<std::string> heard;

private:
    template <class S>
    void Watch(LoginHarness& harness, const char* name) {
        keep_.push_back(harness.Get<S>()->AddListener([this, name] { heard.push_back(name); }));
    }
    std::vector<engine::Connection> keep_;
};

TEST(AutoLogin, EachRememberedProviderIsAskedForInOrderAndASessionNeedsBothKeys) {
    // The preferences before the start, the connectivity, and the expected requests. A key that is
    // absent is not the same as 0: the fresh store asks for a guest login, GUEST set to 0 does
    // not.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> ints;
        std::vector<std::pair<const char*, const char*>> texts;
        bool online;
        std::vector<std::string> expected;
        // The guest and the saved session go to the web login at once; the interactive
        // providers wait for their sign-in.
        std::size_t webLogins = 0;
    };
    // A saved session needs SID, PLAYER_SID and PLAYER_ID: the row with the first two alone
    // requests nothing, and adding PLAYER_ID 77 gives one sid request and one web login. Providers
    // do not exclude each other, so GUEST and FACEBOOK both at 1 give two requests, guest first.
    // The browser portal's key starts nothing here.
    const Case cases[] = {
        {"fresh store", {}, {}, true, {"guest"}, 1},
        {"after a logout", {{"GUEST", 0}}, {}, true, {}},
        {"offline", {}, {}, false, {}},
        {"sid without its user id", {{"GUEST", 0}, {"SID", 1}}, {{"PLAYER_SID", "S-9"}}, true, {}},
        {"saved session",
         {{"GUEST", 0}, {"SID", 1}, {"PLAYER_ID", 77}},
         {{"PLAYER_SID", "S-9"}},
         true,
         {"sid"},
         1},
        {"guest and facebook", {{"GUEST", 1}, {"FACEBOOK", 1}}, {}, true, {"guest", "facebook"}, 1},
        {"apple", {{"GUEST", 0}, {"APPLE", 1}}, {}, true, {"apple"}},
        {"google", {{"GUEST", 0}, {"GOOGLE", 1}}, {}, true, {"google"}},
        {"browser portal only", {{"GUEST", 0}, {"WEBGL", 1}}, {}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness per row, so that preferences, login flags and recorded web logins do not
        // leak into the next one.
        LoginHarness harness;
        for (const auto& [key, value] : c.ints) {
            harness.preferences.SetInt(key, value);
        }
        for (const auto& [key, value] : c.texts) {
            harness.preferences.SetString(key, value);
        }
        harness.Start();
        // Set after Start, which is when the model is fetched, but before the controller exists,
        // so its first frame already sees the intended connectivity.
        harness.Get<core::ConnectToInternetModel>()->CanConnectToInternet.SetValue(c.online);
        RequestLog requests(harness);
        // The log capture and the request log are both in place before the controller is created,
        // because its requests go out during the frames that follow.
        testing::LogCapture log;
        harness.engine.GetScene().CreateObject("lobby").AddComponent<AutoLoginController>();
        harness.Frames();
        EXPECT_EQ(requests.heard, c.expected);
        // Checks both directions: the line must be there when sid is the expected request and must
        // be missing in the other rows.
        EXPECT_EQ(log.Contains("HasStoredSessionDat DISPATCH VoskLoginViaSidRequestedSignal"),
                  c.expected == std::vector<std::string>{"sid"});
        // Only the first request logs in; the guest's login is running when Facebook's comes.
        EXPECT_EQ(harness.http.logins.size(), c.webLogins);
        // The stored session id must stay out of the log, also in the row that uses it.
        EXPECT_FALSE(log.Contains("S-9"));
    }
}

class LoginButtons : public ::testing::Test {
protected:
    LoginButtons() {
        harness.Start();
        login = harness.Get<core::LoginModel>();
        online = harness.Get<core::ConnectToInternetModel>();
    }

    // Builds the object as the login button needs it: an image, a button drawing on that image,
    // and the login button last, when the components it works on are already there.
    template <class B>
    B& AddButton(const std::string& name) {
        auto& object = harness.engine.GetScene().CreateObject(name);
        auto& image = object.AddComponent<engine::Image>();
        auto& button = object.AddComponent<engine::Button>();
        button.SetTargetGraphic(&image);
        return object.AddComponent<B>();
    }
    // Dereferenced without a check, so this and Alpha are for buttons made by AddButton, which
    // have both components.
    static engine::Button& ButtonOf(LoginButton& b) { return *b.GetComponent<engine::Button>(); }
    static float Alpha(LoginButton& b) { return b.GetComponent<engine::Image>()->Alpha(); }

    LoginHarness harness;
    std::shared_ptr<core::LoginModel> login;
    std::shared_ptr<core::ConnectToInternetModel> online;
};

TEST_F(LoginButtons, EachButtonAsksForItsProviderAndMarksALoginAsRunning) {
    RequestLog requests(harness);
    auto& guest = AddButton<GuestLoginButton>("guest");
    auto& facebook = AddButton<FacebookLoginButton>("facebook");
    auto& google = AddButton<GooglePlusLoginButton>("google");
    auto& apple = AddButton<AppleLoginButton>("apple");
    harness.Frames();
    for (LoginButton* button : std::vector<LoginButton*>{&guest, &facebook, &google, &apple}) {
        // The previous click left a login marked as running. Clearing it lets each button start
        // active and proves that the check after the click sees this click's doing.
        login->IsDurringLogin.SetValue(false);
        login->IsLoggedIn.SetValue(false);
        // Through the button's own click, as the player presses it.
        ButtonOf(*button).OnClick().Invoke();
        EXPECT_TRUE(login->IsDurringLogin.Value());
    }
    EXPECT_THAT(requests.heard, ElementsAre("guest", "facebook", "google", "apple"));
    // The click does not look at IsActive: a login running already gets another request.
    guest.OnClick();
    EXPECT_EQ(requests.heard.back(), "guest");
    // Four clicks in the loop and this extra one, made while the login from the last round is
    // still marked as running.
    EXPECT_EQ(requests.heard.size(), 5u);
}

TEST_F(LoginButtons, ActiveOnlyWithoutALoginAndInteractableOnlyWithAConnection) {
    // Offline before the button starts, so its first state comes from the current value and not
    // from a change. Being interactable and being active are separate: the button cannot be
    // pressed, yet IsActive is true as no login is running.
    online->CanConnectToInternet.SetValue(false);
    auto& guest = AddButton<GuestLoginButton>("guest");
    harness.Frames();
    EXPECT_FALSE(ButtonOf(guest).Interactable());
    EXPECT_TRUE(guest.IsActive().Value());

    online->CanConnectToInternet.SetValue(true);
    EXPECT_TRUE(ButtonOf(guest).Interactable());

    login->IsDurringLogin.SetValue(true);
    EXPECT_FALSE(guest.IsActive().Value());
    // An inactive button is drawn at half opacity and returns to 1 when it becomes active again.
    EXPECT_FLOAT_EQ(Alpha(guest), 0.5f);
    // The connection coming back during a login leaves the button as it is.
    online->CanConnectToInternet.SetValue(false);
    EXPECT_FALSE(ButtonOf(guest).Interactable());
    online->CanConnectToInternet.SetValue(true);
    EXPECT_FALSE(ButtonOf(guest).Interactable());

    login->IsDurringLogin.SetValue(false);
    login->IsLoggedIn.SetValue(true);
    // The attempt has ended, but being logged in is enough to keep the button inactive; it needs
    // both flags to be false.
    EXPECT_FALSE(guest.IsActive().Value());
    login->IsLoggedIn.SetValue(false);
    EXPECT_TRUE(guest.IsActive().Value());
    EXPECT_FLOAT_EQ(Alpha(guest), 1.0f);
}

TEST_F(LoginButtons, OnlyALostGameStateConnectionClearsTheLoginFlags) {
    AddButton<GuestLoginButton>("guest");
    harness.Frames();
    // Seen after the button's listener and before the commands bound to the signal.
    std::vector<std::pair<bool, bool>> seen;
    // Added after the frame that starts the button, so it runs behind the button's own listener.
    // The flags are copied inside the callback, because after Dispatch returns the bound commands
    // could have changed them.
    auto watch = harness.Get<net::VoskDisonnectedSignal>()->AddListener(
        [&](net::VoskService*, const net::ConnectionStatusArgs&) {
            seen.emplace_back(login->IsLoggedIn.Value(), login->IsDurringLogin.Value());
        });
    TableLink table;
    net::GamestateService gamestate;
    auto disconnected = harness.Get<net::VoskDisonnectedSignal>();
    login->IsLoggedIn.SetValue(true);
    login->IsDurringLogin.SetValue(true);
    // The table service leaves the flags at true and true; the game state service then turns the
    // same flags to false and false.
    disconnected->Dispatch(&table, net::ConnectionStatusArgs{});
    disconnected->Dispatch(&gamestate, net::ConnectionStatusArgs{});
    EXPECT_THAT(seen, ElementsAre(std::pair{true, true}, std::pair{false, false}));
}

TEST_F(LoginButtons, ThePortalAndTheEditorButtonsHideThemselves) {
    auto& portal = AddButton<WebGlLoginButton>("portal");
    auto& fake = AddButton<FakeLoginButton>("fake");
    auto& guest = AddButton<GuestLoginButton>("guest");
    harness.Frames();
    // Both are hidden by the frame that starts them. The guest button, built the same way, stays
    // visible and shows that the hiding belongs to these two types.
    EXPECT_FALSE(portal.Object().ActiveSelf());
    EXPECT_FALSE(fake.Object().ActiveSelf());
    EXPECT_TRUE(guest.Object().ActiveSelf());
}

// The connectivity dialog of the interim login controllers, after the loader has built the
// dialogs. Nothing is remembered, so no login starts.
class ConnectivityDialog : public ::testing::Test {
protected:
    ConnectivityDialog() {
        // An explicit 0 is needed, since a missing key would request a guest login.
        harness.preferences.SetInt("GUEST", 0);
        harness.device.SetReachability(engine::NetworkReachability::NotReachable);
        harness.Start();
        // The result is stored and asserted in each test, because a fatal assertion cannot be used
        // in a constructor.
        loaded = harness.FinishLoading();
        online = harness.Get<core::ConnectToInternetModel>();
        stack = harness.Get<shell::WindowManagerModel>();
    }
    // Lists the text keys of the top window in the order they are found. There must be an open
    // window, as the top object is used without a check.
    std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        for (auto* text :
             stack->TopObject()->GetComponentsInChildren<shell::VocabularyTextSetter>(true)) {
            keys.push_back(text->IDS());
        }
        return keys;
    }
    // Returns null unless the dialog has exactly one button, so an additional button fails the
    // test instead of being ignored.
    engine::Button* Retry() {
        auto buttons = stack->TopObject()->GetComponentsInChildren<engine::Button>(true);
        return buttons.size() == 1 ? buttons.front() : nullptr;
    }

    LoginHarness harness;
    bool loaded = false;
    std::shared_ptr<core::ConnectToInternetModel> online;
    std::shared_ptr<shell::WindowManagerModel> stack;
};

TEST_F(ConnectivityDialog, TheLoaderPutsTheLoginControllersUnderTheRootObject) {
    ASSERT_TRUE(loaded);
    auto* object = harness.engine.GetScene().Find(AddLoginControllersCommand::kObjectName);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Parent()->Name(), core::ClientBootstrap::kRootObjectName);
    EXPECT_NE(object->GetComponent<AutoLoginController>(), nullptr);
    EXPECT_NE(object->GetComponent<CheckInternetConnectionStatusController>(), nullptr);
    // No dialog is open yet, although the device has been unreachable since before Start. The
    // other tests bring it up by setting the model's flag to false.
    EXPECT_EQ(stack->Count(), 0);
}

TEST_F(ConnectivityDialog, RetriesEveryFiveSecondsAndClosesOnceTheNetworkIsBack) {
    ASSERT_TRUE(loaded);
    online->CanConnectToInternet.SetValue(false);
    // The window is on the stack as soon as SetValue returns; no frame is needed to open it.
    ASSERT_EQ(stack->Count(), 1);
    EXPECT_THAT(Keys(), ElementsAre("IDS_NETWORK_IS_NEEDED", "IDS_LOADING_RETRY"));
    ASSERT_NE(Retry(), nullptr);
    // The failed first attempt gives the button back; its click neither closes nor retries.
    EXPECT_TRUE(Retry()->Interactable());
    Retry()->OnClick().Invoke();
    // Two frames give a wrongly requested close the time to take effect before the count is
    // checked.
    harness.Frames(2);
    EXPECT_EQ(stack->Count(), 1);

    // Frames of 50 ms: the network is back after 6 s, seen by the attempt at 10 s.
    harness.Frames(120);
    harness.device.SetReachability(engine::NetworkReachability::ViaLocalArea);
    // 182 frames have now passed, about 9.1 s. The network is there, but the attempt at 5 s came
    // too early to see it and the next is still due, so the dialog stays.
    harness.Frames(60);
    EXPECT_EQ(stack->Count(), 1);
    EXPECT_FALSE(online->CanConnectToInternet.Value());
    // Brings the total to 212 frames, about 10.6 s, which is past the attempt at 10 s.
    harness.Frames(30);
    EXPECT_TRUE(online->CanConnectToInternet.Value());
    // The flag is already true, but the window leaves the stack in the frames after the close
    // request.
    harness.Frames(2);
    EXPECT_EQ(stack->Count(), 0);
}

TEST_F(ConnectivityDialog, AReachableDeviceShowsTheLostConnectionTitleAndClosesAtOnce) {
    ASSERT_TRUE(loaded);
    harness.device.SetReachability(engine::NetworkReachability::ViaCarrierData);
    std::vector<std::string> titles;
    // The dialog is opened and told to close within one SetValue call, so its texts are read when
    // the close signal arrives and the window is still on top.
    auto watch = harness.Get<core::CloseTopWindowSignal>()->AddListener([&] { titles = Keys(); });
    online->CanConnectToInternet.SetValue(false);
    // The value written a line earlier was false. The first attempt runs inside that call, finds
    // the device reachable and sets it back to true before the call returns.
    EXPECT_TRUE(online->CanConnectToInternet.Value());
    EXPECT_THAT(titles, ElementsAre("IDS_ERROR_LOST_CONNECTION", "IDS_LOADING_RETRY"));
    harness.Frames(2);
    EXPECT_EQ(stack->Count(), 0);
}

}  // namespace
}  // namespace baize::session
