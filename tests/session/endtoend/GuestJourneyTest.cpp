/*
 * Drives the client headless from start-up through guest login, matchmaking, a friend's challenge
 * and account linking, against a peer that answers from a JSON script and records what it
 * receives. The fixture owns the engine and the platform objects, and Start wires them into the
 * root; from then on the test acts through signals, services and a clicked button, and reads back
 * the models and the peer's lines. HTTP replies arrive through a poller on the engine, so the
 * waits pump frames. A second test posts to the peer directly, without an engine, to pin down the
 * link replies.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/format/WebAddress.h"
#include "core/lobby/FindGameSuccessData.h"
#include "core/models/ConfigModel.h"
#include "core/models/LoginModel.h"
#include "core/models/TableConnectionModel.h"
#include "core/root/ClientBootstrap.h"
#include "core/root/RootContext.h"
#include "core/services/IFindGameService.h"
#include "core/signals/AppSignals.h"
#include "core/signals/ConnectionSignals.h"
#include "core/signals/LoginSignals.h"
#include "core/signals/MatchmakingSignals.h"
#include "core/state/AppStateModel.h"
#include "core/state/AppTransitions.h"
#include "core/types/MD5.h"
#include "engine/audio/SilentSoundPool.h"
#include "engine/device/DesktopDevice.h"
#include "engine/http/HttpClient.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Selectable.h"
#include "inject/Context.h"
#include "inject/Injector.h"
#include "platform/hostpage/RecordingHostPageBridge.h"
#include "platform/login/ScriptedAppleSignIn.h"
#include "platform/login/ScriptedFacebookSdk.h"
#include "platform/login/ScriptedGoogleSignIn.h"
#include "platform/messaging/SceneMessenger.h"
#include "platform/random/OsRandomSource.h"
#include "session/GamestateParsersRegistration.h"
#include "session/LoginRegistration.h"
#include "session/RequestServicesRegistration.h"
#include "session/SessionRegistration.h"
#include "session/conversion/ConvertGuestController.h"
#include "session/login/AutoLoginModel.h"
#include "session/login/GuestModeModel.h"
#include "session/services/FindGameService.h"
#include "shell/ShellRegistration.h"
#include "shell/windows/WindowManagerModel.h"
#include "support/LogCapture.h"
#include "support/PeerProcess.h"
#include "support/PumpFrames.h"

namespace baize::session {
namespace {

// Twenty printable characters, the form LoginSettings::IsValidSalt accepts. The peer gets the same
// value in its scenario, since both sides must hash with one salt for a request token to match.
constexpr const char* kSalt = "e2e-salt-01234567890";
// Handed to the peer as the web login's session id and sought in the captured log at the end, so
// it has to be a text that nothing else would log.
constexpr const char* kSid = "S-e2e-8086";

// A lobby's context: it binds its own matchmaking service, as the lobby does.
class LobbyContext final : public inject::Context {
public:
    // By the time this body runs the object already counts as a LobbyContext, so a virtual call
    // made from Start() reaches the MapBindings below; from the base constructor it would not.
    LobbyContext() : inject::Context(nullptr) { Start(); }

protected:
    void MapBindings() override {
        // Bound in the lobby's own injector, so the test asks lobby->GetInjector() for the service
        // and not In(), which takes the first context.
        GetInjector().BindSingleton<core::IFindGameService, FindGameService>();
    }
};

// The client from its real start-up, headless, with the real HTTP client and game-state
// connection against the reference server; only the sign-in dialogs are stand-ins.
class GuestJourneyTest : public ::testing::Test {
protected:
    // Comes first in a test, with the peer already running, because the peer's address goes into
    // the settings. ASSERT_TRUE needs a void function, and when it fails it leaves Start, not the
    // test that called it.
    void Start(const testing::PeerProcess& peer) {
        device.SetCurrentDisplay({1280, 800});
        LoginSettings settings;
        settings.WebLoginUrl = peer.WebLoginUrl();
        settings.GuestSalt = kSalt;
        settings.GoogleClientId = "000000000000-test.invalid";
        settings.WebLoginTimeout = std::chrono::milliseconds(5000);
        // Changes static state: the web addresses point at the peer for the whole process until
        // the destructor resets the override.
        settings.Apply();
        LoginPlatform platform;
        // The object the fixture keeps as well, so the test can choose the dialog's next result
        // and the moment it arrives.
        platform.facebook = facebook;
        platform.google = std::make_shared<platform::ScriptedGoogleSignIn>(messenger);
        platform.apple = std::make_shared<platform::ScriptedAppleSignIn>();
        platform.hostPage = std::make_shared<platform::RecordingHostPageBridge>();
        platform.random = std::make_shared<platform::OsRandomSource>();
        platform.settings = settings;

        // The registrations fill extensions and the engine's templates before CreateRoot, which
        // takes extensions by move; a binding added to it afterwards would not reach the root.
        core::RootBindingExtensions extensions;
        shell::ShellRegistration::Register(engine.Templates(), extensions);
        RegisterSession(extensions);
        AddGamestateParsers(extensions);
        LoginRegistration::Register(engine.Templates(), extensions, platform);
        AddRequestServices(engine.Templates(), extensions);
        // The root is given plain pointers to the fixture's members, so they must outlive the
        // scene.
        engine::SceneObject& root = core::ClientBootstrap::CreateRoot(
            engine, core::RootPlatform{&device, &preferences, &http, &sounds},
            std::move(extensions));
        LoginRegistration::AddRootComponents(root, platform);
        bool loaded = false;
        // Added before the wait below pumps its first frame. The lambda writes to a local, which
        // stays in scope for the whole wait.
        auto c = In().Get<core::LoadingFinishedSignal>()->AddListener([&] { loaded = true; });
        ASSERT_TRUE(PumpUntil([&] { return loaded; }, 30.0));
    }
    ~GuestJourneyTest() override {
        // Listeners go first, because their lambdas refer to locals of the test body that are gone
        // by now. The lobby context follows, then the scene, while the device, preferences, HTTP
        // client and sounds its root points to are still alive. The address override is static and
        // would otherwise carry over into the next test in the process.
        keep.clear();
        lobby.reset();
        engine.GetScene().DestroyAll();
        common::WebAddress::SetUrlOverride({});
    }

    // Meant for use after Start, which creates the root. Get and State go through here too, so
    // they read the root's models even while a lobby context exists.
    inject::Injector& In() { return inject::Context::FirstContext()->GetInjector(); }
    template <class T>
    std::shared_ptr<T> Get() {
        return In().Get<T>();
    }
    core::AppStates State() { return Get<core::AppStateModel>()->FSM().CurrentState(); }

    bool PumpUntil(const std::function<bool()>& done, double seconds) {
        return testing::PumpUntil(driver, done, seconds);
    }
    static bool Sent(const testing::PeerProcess& peer, const std::string& prefix) {
        return peer.HasLine(prefix);
    }

    // The order of these members matters: they are destroyed in reverse, so the engine goes before
    // the device, preferences, HTTP client and sounds that were handed to its root by address, and
    // the driver and messenger go before the engine they refer to.
    engine::DesktopDevice device{engine::DesktopDevice::NoSystemFacts{}};
    engine::MemoryPreferences preferences;
    engine::HttpClient http;
    engine::SilentSoundPool sounds;
    engine::Engine engine;
    engine::HeadlessDriver driver{engine, 0.05};
    // Ties HTTP to the engine's loop: without frames http.Poll() is not called and a reply stays
    // undelivered.
    engine::Connection httpPoller = engine.AddPoller([this] { http.Poll(); });
    platform::SceneMessenger messenger{engine.GetScene()};
    std::shared_ptr<platform::ScriptedFacebookSdk> facebook =
        std::make_shared<platform::ScriptedFacebookSdk>();
    std::unique_ptr<LobbyContext> lobby;
    // Holds the test's listeners for its whole length; the destructor clears it before anything
    // else.
    std::vector<engine::Connection> keep;
};

TEST_F(GuestJourneyTest, AGuestFindsAGameIsChallengedAndLinksTheAccount) {
    testing::LogCapture log;
    // The raw string is closed and reopened to splice in the salt and the session id. The
    // find_game sequence answers the first request with "searching" and the second with the
    // opponent, so the test has to ask twice. Leaving the search is answered with a challenge. An
    // empty "link" object stands for the ordinary reply, {"converted":true}, as the second test
    // shows.
    const std::string scenario = std::string(R"({
        "http": {"salt": ")") + kSalt +
                                 R"(", "sid": ")" + kSid + R"(", "link": {}},
        "connections": [{"fixtures": true, "on_logic": {
            "find_game": {"sequence": [
                [{"logic": ["find_game", "{\"status\":\"searching\"}"]}],
                [{"logic_file": ["find_game", "find_game_success"]}]]},
            "find_game_exit": [{"logic_file": ["challenge", "challenge"]}],
            "get_player_profile": [{"logic_file": ["get_player_profile", "player_profile"]}]
        }}],
        "default": {"silent": true}})";
    testing::PeerProcess peer(scenario);
    Start(peer);

    // A fresh device logs in as a guest by itself, over the web login and the game-state
    // connection; the login ends with the player's social record.
    ASSERT_TRUE(PumpUntil([&] { return peer.HasLine("LOGIC 0 set_social_info"); }, 20.0))
        << log.Text();
    ASSERT_TRUE(peer.HasLine("REQUEST POST /mobile/android-qdx-guest/"));
    // Read now and kept, because linking removes the stored id, and GuestID() would then make a
    // new one that matches nothing the peer has seen.
    const std::string guest = Get<GuestModeModel>()->GuestID();
    Get<core::AppStateModel>()->FSM().ChangeState(core::AppTransitions::GO_TO_LOBBY);
    ASSERT_TRUE(PumpUntil([&] { return peer.HasLine("LOGIC 0 game_state_load"); }, 5.0))
        << ::testing::PrintToString(peer.Lines());

    // Matchmaking in a lobby's context: searching, then the opponent.
    lobby = std::make_unique<LobbyContext>();
    int searching = 0;
    std::vector<lobby::FindGameSuccessData> found;
    // The listeners capture locals by reference, so frames must not be pumped with them connected
    // once this body has ended.
    keep.push_back(Get<core::FindGameSearchingSignal>()->AddListener([&] { ++searching; }));
    keep.push_back(Get<core::FindGameSuccessSignal>()->AddListener(
        [&](const std::shared_ptr<lobby::FindGameSuccessData>& data) { found.push_back(*data); }));
    auto findGame = lobby->GetInjector().Get<core::IFindGameService>();
    findGame->FindGame("pool8");
    // Waiting for the first answer before asking again keeps the two requests apart, so the second
    // one meets the second entry of the scripted sequence.
    ASSERT_TRUE(PumpUntil([&] { return searching == 1; }, 5.0));
    findGame->FindGame("pool8");
    ASSERT_TRUE(PumpUntil([&] { return !found.empty(); }, 5.0));
    // Index 0 is the first of the two requests, and it exists because an answer to it has already
    // arrived. The peer prints the payload as a quoted string, so its inner quotes carry
    // backslashes, which the raw literals spell out.
    EXPECT_THAT(peer.LinesStartingWith("LOGIC 0 find_game ")[0],
                ::testing::HasSubstr(R"(\"game_id\":\"pool8\")"));
    EXPECT_THAT(peer.LinesStartingWith("LOGIC 0 find_game ")[0],
                ::testing::HasSubstr(R"(\"keep_alive\":true)"));
    EXPECT_EQ(found[0].UserID, 7);
    EXPECT_EQ(found[0].Location, "table.42");
    EXPECT_EQ(found[0].Nickname, "Bo");
    EXPECT_EQ(found[0].Country, "SE");
    EXPECT_EQ(found[0].Xp, 2750);

    // The table configurations come from the lobby's configuration parser, not part of this
    // client yet; the challenged stake is given here.
    Get<core::ConfigModel>()->TableConfigs[core::GameTypes::Billiard8].TableConfigs[2].Prize = 900;

    // Leaving the search: the server's answer is a friend's challenge.
    findGame->FindGameExit();
    ASSERT_TRUE(PumpUntil([&] { return State() == core::AppStates::MATCHING_FRIENDS; }, 5.0))
        << log.Text();
    EXPECT_TRUE(peer.HasLine(R"(LOGIC 0 find_game_exit "")"));
    EXPECT_EQ(Get<core::TableConnectionModel>()->Location, "table.42");
    EXPECT_EQ(Get<core::TableConnectionModel>()->OpponentUserID, 7);
    // The challenge brings the opponent's id and table; the Xp needs a second exchange. The client
    // asks for the profile of user 7, the id just stored in the connection model.
    ASSERT_TRUE(PumpUntil([&] { return peer.HasLine("LOGIC 0 get_player_profile"); }, 5.0));
    EXPECT_THAT(peer.LinesStartingWith("LOGIC 0 get_player_profile")[0],
                ::testing::HasSubstr(R"(\"user_id\":7)"));
    // Not among the friends: named as the server's unknown player; the Xp is the profile's.
    ASSERT_TRUE(PumpUntil([&] { return Get<core::TableConnectionModel>()->OpponentXp != 0; }, 5.0));
    EXPECT_EQ(Get<core::TableConnectionModel>()->OpponentNick, std::string("Unknown Player"));
    EXPECT_EQ(Get<core::TableConnectionModel>()->OpponentXp, 2750);

    // Back in the lobby the guest links the account from the conversion window.
    Get<core::AppStateModel>()->FSM().ChangeState(core::AppTransitions::GO_TO_LOBBY);
    Get<core::ShowConvertGuestWindowSignal>()->Dispatch();
    auto windows = Get<shell::WindowManagerModel>();
    ASSERT_TRUE(PumpUntil([&] { return windows->Count() > 0; }, 2.0));
    driver.RunFrames(2);  // its components start
    // The conversion window is the last in the list because it was opened last. Its button
    // component is looked up after the two frames above, once it has started.
    auto* button =
        windows->Windows().back()->SceneObject()->GetComponentInChildren<ConvertToFbController>(
            true);
    ASSERT_NE(button, nullptr);
    // Set before the click, which starts the Facebook login. The result is held back until
    // Deliver(), and that gap lets the test see the waiting window.
    facebook->nextLogin = platform::FacebookAccessToken{"fb-e2e-token", "fb-e2e-77"};
    engine::PointerEventData click;
    button->button.Get()->OnPointerClick(click);
    // No frame is pumped between the click and this check, so the second window has to open within
    // the click itself.
    EXPECT_EQ(windows->Count(), 2);  // the waiting window over it
    facebook->Deliver();
    ASSERT_TRUE(PumpUntil([&] { return State() == core::AppStates::LOGIN; }, 10.0))
        << ::testing::PrintToString(peer.LinesStartingWith("REQUEST"));
    // The prefix stops where the token's value begins. It fixes the provider's path, the query and
    // the order of the form's fields, while the token is left to the peer, which refuses a wrong
    // one with 403.
    const auto links = peer.LinesStartingWith(
        "REQUEST POST /mobile/android-qdx-facebook/ "
        R"({"query":[["r","user/linkGuest"],["use_new_fb_app","1"]],"form":[["guest_id",")" +
        guest + R"("],["user_uid","fb-e2e-77"],["request_token",")");
    EXPECT_EQ(links.size(), 1u) << ::testing::PrintToString(peer.LinesStartingWith("REQUEST"));
    // Linking ends the guest's session: its game connection closes, Facebook becomes the
    // remembered login and the stored guest id is gone, so the next start would not return to the
    // guest.
    EXPECT_TRUE(PumpUntil([&] { return peer.HasLine("CLOSED 0"); }, 5.0));
    EXPECT_TRUE(Get<AutoLoginModel>()->IsLoggedTo(core::LoginProviders::FACEBOOK));
    EXPECT_FALSE(preferences.HasKey(GuestModeModel::kGuestIdKey));
    EXPECT_FALSE(peer.HasLine("ERROR"));

    // Taken at the very end to cover the whole journey. The two digests are the request tokens:
    // id, Facebook user id and salt for the link, id and salt for the guest login. They must be
    // joined in exactly the order the client uses, or the search would look for a text that could
    // never appear and pass for nothing.
    const std::string text = log.Text();
    EXPECT_EQ(text.find("fb-e2e-token"), std::string::npos);
    EXPECT_EQ(text.find(kSid), std::string::npos);
    EXPECT_EQ(text.find(kSalt), std::string::npos);
    EXPECT_EQ(text.find(core::MD5::Md5Sum(guest + "fb-e2e-77" + kSalt)), std::string::npos);
    EXPECT_EQ(text.find(core::MD5::Md5Sum(guest + kSalt)), std::string::npos);
}

// The reference server's guest link: it checks the form and the token, then answers as scripted.
TEST(ReferenceServerLinkTest, ChecksTheFormAndTheTokenAndAnswersAsScripted) {
    // One reply for each request that passes the peer's checks, taken in order. The five entries
    // belong to the first five cases below; the last three cases are refused before a scripted
    // reply is due.
    testing::PeerProcess peer(std::string(R"({"http": {"salt": ")") + kSalt + R"(", "link": [
        {}, {"patch": {"converted": false}}, {"body": "{}"}, {"body": "busy"}, {"status": 500}]}})");
    engine::HttpClient http;
    const std::string url =
        peer.WebLoginUrl() + "/android-qdx-google/?r=user/linkGuest&use_new_fb_app=1";
    // The order of the fields is part of the format the peer checks, as the reordered case shows.
    const auto form = [](const std::string& token) {
        return std::vector<engine::HttpFormField>{{"guest_id", "Guest1234567"},
                                                  {"user_uid", "g-5"},
                                                  {"request_token", token},
                                                  {"access_token", "at"}};
    };
    const std::string token = core::MD5::Md5Sum(std::string("Guest1234567") + "g-5" + kSalt);
    // Sends one form and waits for its reply, so the cases reach the peer one after another. The
    // callback writes into reply, which is declared before handle and therefore outlives it. The
    // result is status and body in one string, such as "200 busy".
    const auto post = [&](std::string to, std::vector<engine::HttpFormField> fields) {
        std::optional<engine::HttpResponse> reply;
        auto handle = http.PostForm(std::move(to), std::move(fields),
                                    [&](const engine::HttpResponse& r) { reply = r; });
        // No engine runs here, so the loop polls by hand: at most 2500 rounds of 2 ms, about five
        // seconds, after which the answer is "none" and the case fails instead of hanging.
        for (int i = 0; i < 2500 && !reply; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            http.Poll();
        }
        return reply ? std::to_string(reply->status) + " " + reply->body : std::string("none");
    };
    struct Case {
        std::string url;
        std::vector<engine::HttpFormField> fields;
        const char* answer;
    };
    // Same fields and a valid token, with user_uid now ahead of guest_id, so nothing but the order
    // can cause the refusal.
    auto reordered = form(token);
    std::swap(reordered[0], reordered[1]);
    // The order of the first five must follow the scripted list above. The others separate the two
    // refusals: 403 for a well-formed request with a wrong token, 400 for a wrong field order or
    // for the guest provider's address, which takes no link.
    const Case cases[] = {
        {url, form(token), R"(200 {"converted":true})"},
        {url, form(token), R"(200 {"converted":false})"},
        {url, form(token), "200 {}"},
        {url, form(token), "200 busy"},
        {url, form(token), "500 {\"error\":\"scripted\"}"},
        {url, form("0123456789abcdef0123456789abcdef"), R"(403 {"error":"bad request token"})"},
        {url, reordered, R"(400 {"error":"unexpected request format"})"},
        {peer.WebLoginUrl() + "/android-qdx-guest/?r=user/linkGuest&use_new_fb_app=1", form(token),
         R"(400 {"error":"unexpected request format"})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(post(c.url, c.fields), c.answer) << c.url;
    }
}

}  // namespace
}  // namespace baize::session
