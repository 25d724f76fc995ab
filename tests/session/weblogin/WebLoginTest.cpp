/*
 * Plays whole logins from the request signal to the finished session and checks what is sent and
 * what is kept. A test dispatches a login signal, lets the scripted SDK deliver where the provider
 * has one, inspects the HTTP request, answers it by hand and then reads the Vosk connection, the
 * models, the preferences and the log. Requests and answers take effect over frames that the
 * helpers run, and the first game state after the reply finishes the login. One reply text is
 * shared and varied a field at a time; tables of cases reuse one fixture by resetting it between
 * rounds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/models/ConfigModel.h"
#include "core/models/GamestateConnectionModel.h"
#include "core/models/LoginModel.h"
#include "core/models/PlayerGameplayModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/PlayerSocialModel.h"
#include "core/signals/ConnectionSignals.h"
#include "core/signals/LoginSignals.h"
#include "core/signals/ParsedResultSignals.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "core/types/MD5.h"
#include "engine/http/FormEncoding.h"
#include "net/json/JSON.h"
#include "session/LoginHarness.h"
#include "session/login/AutoLoginModel.h"
#include "session/login/LoginProviderNames.h"
#include "shell/windows/WindowManagerModel.h"
#include "support/LogCapture.h"

namespace baize::session {
namespace {

using core::LoginProviders;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Because user_uid and display_name differ, a test can see which one named the player: the guest
// becomes Player1234, while the saved session, Facebook, Google and Apple give Ann. There is no
// secured and no type field, and port is one string holding two ports.
constexpr const char* kReply =
    R"({"sid":"S-1","user_id":"1234","host":"127.0.0.1","port":"7001,7002","group_id":"2",)"
    R"("affiliate_id":"400315","use_count":3,"user_uid":"Player1234","country":"PL",)"
    R"("display_name":"Ann","avatar_url":"http:\/\/pics.example\/a.png"})";

// A reply with one field replaced ("key": value JSON) or, with an empty value, removed.
std::string ReplyWith(const std::string& key, const std::string& value) {
    // Builds a copy field by field, which keeps the order of the reply. The value is parsed as
    // JSON, so text needs its own quotes: 17 gives a number, "17" a string.
    net::JSON reply(kReply);
    net::JSON out = net::JSON::Create(net::JSON::Type::OBJECT);
    bool replaced = false;
    for (size_t i = 0; i < reply.keys.size(); ++i) {
        if (reply.keys[i] == key) {
            replaced = true;
            if (!value.empty()) {
                out.AddField(key, net::JSON(value));
            }
        } else {
            out.AddField(reply.keys[i], reply.list[i]);
        }
    }
    // Reached for keys that kReply does not have, such as secured and type, which are added at the
    // end. An empty value for such a key leaves the reply's fields as they were.
    if (!replaced && !value.empty()) {
        out.AddField(key, net::JSON(value));
    }
    return out.Print();
}

// The login road over the client's real root, with the web login answered by the test.
class WebLogin : public ::testing::Test {
protected:
    void SetUp() override {
        harness.Start([this](core::RootBindingExtensions& extensions) {
            if (more) {
                more(extensions);
            }
        });
        login = harness.Get<core::LoginModel>();
        autoLogin = harness.Get<AutoLoginModel>();
        keep.push_back(
            harness.Get<core::LoginFlowFinishedSignal>()->AddListener([this] { ++finished; }));
        // Keeps the notice and its end callback, so that a test can end the wait itself without
        // any time passing.
        keep.push_back(harness.Get<core::ShowMaintenanceSignal>()->AddListener(
            [this](std::shared_ptr<const net::JSON> reply, std::function<void()> onEnd) {
                maintenance.push_back(reply->Print());
                maintenanceEnd = std::move(onEnd);
            }));
    }

    template <class S>
    void Request() {
        harness.Get<S>()->Dispatch();
        harness.Frames();
    }
    // The newest request of whatever kind: the friends feed lands in the same list, so once a
    // Facebook login is answered this is the feed. The list must not be empty, since back() on an
    // empty vector is undefined.
    ScriptedHttp::Sent& LastLogin() { return *harness.http.logins.back(); }
    void Answer(const std::string& body, int status = 200) {
        ScriptedHttp::Reply(LastLogin(), body, status);
        harness.Frames(2);
    }
    core::PlayerSocialModel& Social() {
        return harness.Get<core::PlayerGamestateModel>()->PlayerSocialModel();
    }
    // Goes through the whole provider list, not just the one a test used, so a failed login that
    // leaves a different one remembered is caught too.
    bool AnyProviderRemembered() {
        for (const LoginProviders provider : kAllLoginProviders) {
            if (autoLogin->IsLoggedTo(provider)) {
                return true;
            }
        }
        return false;
    }
    core::AppStates State() { return harness.Get<core::AppStateModel>()->FSM().CurrentState(); }
    // The tests need only the arrival of a game state, so an empty object is enough. No frame is
    // run after it.
    void GameState() { harness.Get<core::GameStateResultSignal>()->Dispatch("{}"); }

    std::function<void(core::RootBindingExtensions&)> more;
    LoginHarness harness;
    std::shared_ptr<core::LoginModel> login;
    std::shared_ptr<AutoLoginModel> autoLogin;
    int finished = 0;
    std::vector<std::string> maintenance;
    std::function<void()> maintenanceEnd;
    std::vector<engine::Connection> keep;
};

TEST_F(WebLogin, TheGuestPostsItsIdAndTokenConnectsAndFinishesOnTheFirstGameState) {
    Request<core::VoskLoginViaGuestRequestedSignal>();
    ASSERT_EQ(harness.http.logins.size(), 1u);
    const auto& request = LastLogin().request;
    EXPECT_EQ(request.url, std::string(kTestWebLogin) + "/android-qdx-guest/");
    const auto& form = std::get<engine::HttpUrlEncodedForm>(request.body).fields;
    // Read back from the preferences, where the login keeps the id it posted, so the test needs no
    // fixed value.
    const std::string id = harness.preferences.GetString("GuestID");
    ASSERT_EQ(form.size(), 2u);
    EXPECT_EQ(form[0].name, "guest_id");
    EXPECT_EQ(form[0].value, id);
    EXPECT_EQ(form[1].name, "request_token");
    EXPECT_EQ(form[1].value, core::MD5::Md5Sum(id + kTestSalt));
    // No reply has come yet: the login is marked and remembered as soon as the request is out,
    // which is why a failure has to undo both.
    EXPECT_TRUE(login->IsLoggedIn.Value());
    EXPECT_TRUE(autoLogin->IsLoggedTo(LoginProviders::GUEST));

    testing::LogCapture log;
    Answer(kReply);
    ASSERT_EQ(harness.vosk->connects.size(), 1u);
    const auto& c = harness.vosk->connects[0];
    EXPECT_EQ(c.host, "127.0.0.1");
    EXPECT_EQ(c.ports, "7001,7002");
    EXPECT_TRUE(c.secured);
    EXPECT_EQ(c.id, 1234);
    EXPECT_EQ(c.sid, "S-1");
    EXPECT_EQ(c.gid, 2);
    auto connection = harness.Get<core::GamestateConnectionModel>();
    EXPECT_EQ(connection->sid(), std::optional<std::string>("S-1"));
    EXPECT_EQ(connection->group_id, 2);
    EXPECT_TRUE(log.Contains("Connect to server: 127.0.0.1 7001,7002 1234 2"));
    // Host, ports, user id and group id appear in the log line, but the session id must stay out
    // of it.
    EXPECT_FALSE(log.Contains("S-1"));
    // The guest's own id becomes the UID, while the reply's user_uid is used as the nickname. The
    // reply's user_id is text and is stored as a number.
    EXPECT_EQ(Social().UID, std::optional<std::string>(id));
    EXPECT_EQ(Social().Nickname, std::optional<std::string>("Player1234"));
    EXPECT_EQ(Social().Country, std::optional<std::string>("PL"));
    EXPECT_EQ(Social().ID, 1234);
    EXPECT_EQ(harness.Get<core::PlayerGamestateModel>()->PlayerGameplayModel().UseCount, 3);

    // The first game state finishes the login; a later one does nothing more.
    EXPECT_EQ(finished, 0);
    GameState();
    GameState();
    EXPECT_EQ(finished, 1);
    // One entry after two game states, holding nickname, picture, country and UID. The picture is
    // empty although the reply has an avatar_url.
    EXPECT_THAT(harness.player->socialInfo,
                ElementsAre(std::vector<std::string>{"Player1234", "", "PL", id}));
}

TEST_F(WebLogin, ConnectParametersFromTheReply) {
    struct Case {
        const char* name;
        std::string reply;
        bool secured;
        std::string affiliate;
        int useCount;
    };
    // A missing secured counts as true. The affiliate id may be a number or text, and a fraction
    // is rounded, so 17.6 becomes 18. A missing use_count leaves the 42 set before the login, and
    // an unknown type is taken as an ordinary login.
    const Case cases[] = {
        {"no secured", ReplyWith("secured", ""), true, "400315", 3},
        {"secured false", ReplyWith("secured", "false"), false, "400315", 3},
        {"secured true", ReplyWith("secured", "true"), true, "400315", 3},
        {"affiliate number", ReplyWith("affiliate_id", "17"), true, "17", 3},
        {"affiliate text", ReplyWith("affiliate_id", R"("17")"), true, "17", 3},
        {"affiliate fraction", ReplyWith("affiliate_id", "17.6"), true, "18", 3},
        {"no use count", ReplyWith("use_count", ""), true, "400315", 42},
        {"other type", ReplyWith("type", R"("other")"), true, "400315", 3},
    };
    for (const Case& c : cases) {
        harness.Get<core::PlayerGamestateModel>()->PlayerGameplayModel().UseCount = 42;
        // A login that still counts as running would make the next request be ignored, and a
        // connect left from the last case would spoil the count of one.
        login->IsLoggedIn.SetValue(false);
        harness.vosk->connects.clear();
        Request<core::VoskLoginViaGuestRequestedSignal>();
        Answer(c.reply);
        ASSERT_EQ(harness.vosk->connects.size(), 1u) << c.name;
        EXPECT_EQ(harness.vosk->connects[0].secured, c.secured) << c.name;
        EXPECT_EQ(harness.Get<core::GamestateConnectionModel>()->secured, c.secured) << c.name;
        EXPECT_EQ(harness.Get<core::ConfigModel>()->AffiliateId, c.affiliate) << c.name;
        EXPECT_EQ(harness.Get<core::PlayerGamestateModel>()->PlayerGameplayModel().UseCount,
                  c.useCount)
            << c.name;
        EXPECT_TRUE(maintenance.empty()) << c.name;
    }
}

TEST_F(WebLogin, FailedAndMalformedRepliesGoBackToLoginAndForgetTheProvider) {
    struct Case {
        const char* name;
        std::function<void(ScriptedHttp::Sent&)> answer;
        const char* logged;
    };
    const auto reply = [](std::string body, int status = 200) {
        return [body, status](ScriptedHttp::Sent& s) { ScriptedHttp::Reply(s, body, status); };
    };
    // The message tells two kinds of refusal apart. A reply without a sid or a whole-number
    // user_id is not accepted at all, not even as a gamesdown notice, and 12x does not pass as 12.
    // With those present, a missing host, port, group or affiliate is reported as lacking.
    const Case cases[] = {
        {"status 500", reply("{}", 500), "GetPlayerInfoFrom ERROR: HTTP 500"},
        {"transport",
         [](ScriptedHttp::Sent& s) {
             ScriptedHttp::Fail(s, "connection refused", engine::HttpFailure::Transport);
         },
         "GetPlayerInfoFrom ERROR: connection refused"},
        {"time-out",
         [](ScriptedHttp::Sent& s) {
             ScriptedHttp::Fail(s, "timed out", engine::HttpFailure::Timeout);
         },
         "GetPlayerInfoFrom ERROR: timed out"},
        {"not an object", reply(R"(["sid","user_id"])"), "not an object"},
        {"not JSON", reply("<html>"), "not an object"},
        {"no sid", reply(ReplyWith("sid", "")), "not an object"},
        {"no user id", reply(ReplyWith("user_id", "")), "not an object"},
        {"user id not a number", reply(ReplyWith("user_id", R"("12x")")), "not an object"},
        {"maintenance without ids", reply(R"({"type":"gamesdown"})"), "not an object"},
        {"no host", reply(ReplyWith("host", "")), "lacks"},
        {"no port", reply(ReplyWith("port", "")), "lacks"},
        {"no group", reply(ReplyWith("group_id", "")), "lacks"},
        {"no affiliate", reply(ReplyWith("affiliate_id", "")), "lacks"},
    };
    for (const Case& c : cases) {
        login->IsLoggedIn.SetValue(false);
        harness.vosk->connects.clear();
        Request<core::VoskLoginViaGuestRequestedSignal>();
        // Shows that there was something to forget; otherwise the check after the failure would
        // also pass for a login that never began.
        ASSERT_TRUE(autoLogin->IsLoggedTo(LoginProviders::GUEST)) << c.name;
        testing::LogCapture log;
        c.answer(LastLogin());
        harness.Frames(2);
        EXPECT_TRUE(log.Contains(c.logged)) << c.name << ": " << log.Text();
        EXPECT_TRUE(harness.vosk->connects.empty()) << c.name;
        EXPECT_FALSE(AnyProviderRemembered()) << c.name;
        EXPECT_FALSE(login->IsLoggedIn.Value()) << c.name;
        EXPECT_FALSE(login->IsDurringLogin.Value()) << c.name;
        EXPECT_EQ(State(), core::AppStates::LOGIN) << c.name;
        EXPECT_EQ(harness.Get<shell::WindowManagerModel>()->Count(), 0) << c.name;
        EXPECT_TRUE(maintenance.empty()) << c.name;
        // The replies that lack just a connection field still carry S-1, so this also covers the
        // message that reports them.
        EXPECT_FALSE(log.Contains("S-1")) << c.name;
    }
}

TEST_F(WebLogin, TheSavedSessionStoresTheReplysSessionAlsoForAMaintenanceNotice) {
    harness.preferences.SetInt("SID", 1);
    // The space and the ampersand test the encoding: they must reach the query as %20 and %26, or
    // the ampersand would start a new parameter.
    harness.preferences.SetString("PLAYER_SID", "old sid&x");
    harness.preferences.SetInt("PLAYER_ID", 77);
    Request<core::VoskLoginViaSidRequestedSignal>();
    EXPECT_EQ(LastLogin().request.url, std::string(kTestWebLogin) +
                                           "/android-qdx-sid/?session_id=old%20sid%26x&user_id=77"
                                           "&new_api=1&use_new_fb_app=1");
    EXPECT_FALSE(LastLogin().request.IsPost());
    EXPECT_TRUE(login->IsDurringLogin.Value());
    // Unlike the bare notice in the failure table, this one has a sid and a user_id, so it is
    // accepted: the new session replaces the stored one although no connection follows.
    const std::string notice = R"({"type":"gamesdown","data":{"current_time":"1000",)"
                               R"("end_time":"4725"},"sid":"S-2","user_id":"4321"})";
    Answer(notice);
    EXPECT_EQ(harness.preferences.GetString("PLAYER_SID"), "S-2");
    EXPECT_EQ(harness.preferences.GetInt("PLAYER_ID"), 4321);
    EXPECT_TRUE(autoLogin->IsLoggedTo(LoginProviders::SID));
    ASSERT_THAT(maintenance, ElementsAre(net::JSON(notice).Print()));
    EXPECT_TRUE(harness.vosk->connects.empty());

    // The end of the wait closes the window and goes back to login.
    int closed = 0;
    auto closing = harness.Get<core::CloseTopWindowSignal>()->AddListener([&] { ++closed; });
    // Plays the end of the wait. Until here the saved session was still remembered; this call
    // forgets it, clears the stored data and ends the login.
    maintenanceEnd();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(AnyProviderRemembered());
    EXPECT_FALSE(autoLogin->HasStoredSessionData());
    EXPECT_FALSE(login->IsDurringLogin.Value());
}

TEST_F(WebLogin, TheSavedSessionConnectsWithTheNewSession) {
    harness.preferences.SetString("PLAYER_SID", "S-1");
    harness.preferences.SetInt("PLAYER_ID", 1234);
    Request<core::VoskLoginViaSidRequestedSignal>();
    // The reply's sid differs from the stored S-1, so the checks show that the new one is used to
    // connect and is saved.
    Answer(ReplyWith("sid", R"("S-2")"));
    ASSERT_EQ(harness.vosk->connects.size(), 1u);
    EXPECT_EQ(harness.vosk->connects[0].sid, "S-2");
    EXPECT_EQ(harness.preferences.GetString("PLAYER_SID"), "S-2");
    EXPECT_EQ(Social().Nickname, std::optional<std::string>("Ann"));
    EXPECT_EQ(Social().AvatarURL, std::optional<std::string>("http://pics.example/a.png"));
}

TEST_F(WebLogin, FacebookQueryValuesArriveEncodedAndTheProviderIsRememberedAtOnce) {
    // The token comes first, then the user id. The bytes C3 A9 are one UTF-8 character and are
    // encoded byte by byte as %C3%A9.
    harness.facebook->nextLogin = platform::FacebookAccessToken{"t&k=1 \xc3\xa9", "a&b=c d"};
    Request<core::VoskLoginViaFacebookRequestedSignal>();
    EXPECT_TRUE(harness.http.logins.empty());
    harness.facebook->Deliver();
    ASSERT_EQ(harness.http.logins.size(), 1u);
    EXPECT_EQ(LastLogin().request.url,
              std::string(kTestWebLogin) +
                  "/android-qdx-facebook/?user_uid=a%26b%3Dc%20d&access_token=t%26k%3D1%20%C3%A9"
                  "&new_api=1&use_new_fb_app=1");
    EXPECT_TRUE(autoLogin->IsLoggedTo(LoginProviders::FACEBOOK));
    EXPECT_EQ(Social().UID, std::optional<std::string>("a&b=c d"));

    // The web login fails: nothing stays remembered, the SDK is signed out.
    Answer("{}", 500);
    EXPECT_FALSE(AnyProviderRemembered());
    EXPECT_FALSE(harness.facebook->IsLoggedIn());
}

TEST_F(WebLogin, FacebookAndBrowserLoginsLoadTheFriendsFeed) {
    std::vector<std::string> feeds;
    keep.push_back(harness.Get<core::ParseSocialFriendsSignal>()->AddListener(
        [&](std::shared_ptr<const net::JSON> json) { feeds.push_back(json->Print()); }));
    harness.facebook->nextLogin = platform::FacebookAccessToken{"fb tok", "fb-7"};
    Request<core::VoskLoginViaFacebookRequestedSignal>();
    harness.facebook->Deliver();
    Answer(ReplyWith("sid", R"("S 1")"));
    // The accepted login sends a second request by itself, with the new session id and the
    // Facebook token, both encoded. The next Answer goes to that one.
    ASSERT_EQ(harness.http.logins.size(), 2u);
    EXPECT_EQ(LastLogin().request.url,
              std::string(kTestWebLogin) +
                  "/android-qdx-facebook/?r=datafeed/allfriends/&sid=S%201&access_token=fb%20tok");
    Answer(R"([{"user_id":"55","display_name":"A\u00f3"}])");
    EXPECT_THAT(feeds, ElementsAre(R"([{"user_id":"55","display_name":"A\u00f3"}])"));
    EXPECT_EQ(Social().Nickname, std::optional<std::string>("Ann"));

    // The feed's failures do not touch the session.
    testing::LogCapture log;
    // Lets the same fixture log in again. The first Answer below is for the login, the second for
    // the feed, whose 503 is logged and leaves the login standing.
    login->IsLoggedIn.SetValue(false);
    Request<core::VoskLoginViaFacebookRequestedSignal>();
    harness.facebook->Deliver();
    Answer(kReply);
    Answer("{}", 503);
    EXPECT_TRUE(log.Contains("HTTP 503"));
    EXPECT_TRUE(login->IsLoggedIn.Value());
    EXPECT_EQ(feeds.size(), 1u);
}

TEST_F(WebLogin, AFeedWithoutAFacebookTokenIsAnErrorAndTheLoginGoesOn) {
    Request<core::VoskLoginViaGuestRequestedSignal>();
    // A guest whose login type is the browser portal's: the feed is asked for without a token.
    login->LoginType.SetValue(common::LoginTypes::WEBGL);
    testing::LogCapture log;
    Answer(kReply);
    EXPECT_TRUE(log.Contains("GetPlayerFriendsData exception: no current Facebook access token"));
    // The connection is made in spite of the logged error, and the single request shows that no
    // feed was asked for over HTTP.
    EXPECT_EQ(harness.vosk->connects.size(), 1u);
    EXPECT_EQ(harness.http.logins.size(), 1u);
}

TEST_F(WebLogin, GoogleSendsTheBridgesPictureAndNameAndReadsThePictureAgainAtTheEnd) {
    harness.google->photoUrl = "https://photos.example/me.png";
    harness.google->givenName = "Ann";
    Request<core::VoskLoginViaGoogleRequestedSignal>();
    testing::LogCapture log;
    harness.google->Succeed("g-1", "g-tok");
    harness.Frames();
    ASSERT_EQ(harness.http.logins.size(), 1u);
    const auto& request = LastLogin().request;
    EXPECT_EQ(request.url, std::string(kTestWebLogin) +
                               "/android-qdx-google/?user_uid=g-1&access_token=g-tok&new_api=1");
    const auto& form = std::get<engine::HttpUrlEncodedForm>(request.body).fields;
    ASSERT_EQ(form.size(), 2u);
    EXPECT_EQ(form[0].name + "=" + form[0].value, "pic=https://photos.example/me.png");
    EXPECT_EQ(form[1].name + "=" + form[1].value, "display_name=Ann");
    EXPECT_TRUE(log.Contains("pic: https://photos.example/me.png\ndisplay_name: Ann"));
    Answer(kReply);
    EXPECT_EQ(Social().Nickname, std::optional<std::string>("Ann"));
    // Changed between the reply and the game state: the request carried me.png, so new.png in the
    // result can only come from a second reading. The country is empty here, though the reply says
    // PL.
    harness.google->photoUrl = "https://photos.example/new.png";
    GameState();
    EXPECT_THAT(
        harness.player->socialInfo,
        ElementsAre(std::vector<std::string>{"Ann", "https://photos.example/new.png", "", "g-1"}));
    EXPECT_TRUE(autoLogin->IsLoggedTo(LoginProviders::GOOGLE));
}

TEST_F(WebLogin, AfterAFailedGoogleSignInOnlyTheNextCommandReacts) {
    Request<core::VoskLoginViaGoogleRequestedSignal>();
    harness.google->Fail("cancelled");
    EXPECT_FALSE(login->IsDurringLogin.Value());
    Request<core::VoskLoginViaGoogleRequestedSignal>();
    harness.google->Succeed("g-2", "tok");
    harness.Frames();
    // A listener left over from the failed attempt would react to the success as well and make
    // this two.
    EXPECT_EQ(harness.http.logins.size(), 1u);
}

TEST_F(WebLogin, ALoginWhileOneRunsIsIgnored) {
    // The guest and Facebook both remembered, as the automatic login would find them.
    Request<core::VoskLoginViaGuestRequestedSignal>();
    testing::LogCapture log;
    Request<core::VoskLoginViaFacebookRequestedSignal>();
    // Nothing is waiting for this delivery: the SDK was not asked to log in, as the empty
    // permission list shows.
    harness.facebook->Deliver();
    EXPECT_TRUE(harness.facebook->loginPermissions.empty());
    EXPECT_EQ(harness.http.logins.size(), 1u);
    EXPECT_TRUE(log.Contains("this request is ignored"));
    EXPECT_TRUE(autoLogin->IsLoggedTo(LoginProviders::GUEST));
}

TEST_F(WebLogin, AppleSendsItsTokenAndNamesThePlayer) {
    platform::AppleCredential credential;
    credential.isAppleIdCredential = true;
    credential.user = "ap-1";
    // The token comes as bytes and goes into the query as text, here jwt.
    credential.identityToken = {'j', 'w', 't'};
    harness.apple->script->nextLogin = credential;
    Request<core::VoskLoginViaAppleRequestedSignal>();
    harness.Frames(3);
    ASSERT_EQ(harness.http.logins.size(), 1u);
    EXPECT_EQ(LastLogin().request.url,
              std::string(kTestWebLogin) +
                  "/android-qdx-apple/?user_uid=ap-1&access_token=jwt&new_api=1");
    Answer(kReply);
    EXPECT_EQ(Social().Nickname, std::optional<std::string>("Ann"));
    EXPECT_EQ(Social().UID, std::optional<std::string>("ap-1"));
    EXPECT_TRUE(autoLogin->IsLoggedTo(LoginProviders::APPLE));
}

}  // namespace
}  // namespace baize::session
