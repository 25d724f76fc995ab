/*
 * Covers the small models that hold login, connection, tutorial and avatar state for a session,
 * mostly by checking defaults and one or two changes. The tutorial tests use a real SQLite
 * preference store in a temporary directory, so saved progress can be read back through a second
 * store. The session id test captures real log output to show that the id is masked after being
 * set on the model. Enum helpers are checked by table, including values they do not know.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "core/models/AppTutorialModel.h"
#include "core/models/AvatarCacheModel.h"
#include "core/models/CameraTypes.h"
#include "core/models/GamestateConnectionModel.h"
#include "core/models/LogicConnectionStatusModel.h"
#include "core/models/LoginModel.h"
#include "core/models/LoginTypesExtensions.h"
#include "core/models/TableConnectionModel.h"
#include "engine/log/Log.h"
#include "engine/log/Redactor.h"
#include "engine/prefs/IPreferences.h"
#include "engine/prefs/SqlitePreferences.h"
#include "inject/Injector.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace baize::core {
namespace {

using net::SimpleConnectionStatuses;
using testing::LogCapture;
using testing::TempDir;

TEST(LoginTypesExtensions, PrettyStringsAndProviders) {
    struct Case {
        LoginTypes type;
        const char* pretty;
        // Empty means the type has no provider and the conversion must throw.
        std::optional<LoginProviders> provider;
    };
    // NONE and WEBGL have a display string but no provider, so having one does not imply the
    // other.
    const Case cases[] = {
        {LoginTypes::NONE, "Unknown", std::nullopt},
        {LoginTypes::FAKE, "Fake", LoginProviders::FAKE},
        {LoginTypes::FACEBOOK, "FB", LoginProviders::FACEBOOK},
        {LoginTypes::GOOGLE, "GooglePlus", LoginProviders::GOOGLE},
        {LoginTypes::GUEST, "Guest", LoginProviders::GUEST},
        {LoginTypes::WEBGL, "WebGL", std::nullopt},
        {LoginTypes::APPLE, "Apple", LoginProviders::APPLE},
        {LoginTypes::SID, "Sid", LoginProviders::SID},
    };
    for (const auto& c : cases) {
        // Adds the row's name to a failure message, since the checks below share the same lines
        // for each row.
        SCOPED_TRACE(c.pretty);
        EXPECT_EQ(LoginTypesExtensions::ToPrettyString(c.type), c.pretty);
        if (c.provider) {
            EXPECT_EQ(LoginTypesExtensions::ToLoginProvider(c.type), *c.provider);
        } else {
            EXPECT_THROW(LoginTypesExtensions::ToLoginProvider(c.type), NotImplementedError);
        }
    }
    // The numeric values are pinned as well, so renumbering the provider enum fails here.
    EXPECT_EQ(static_cast<int>(LoginTypesExtensions::ToLoginProvider(LoginTypes::APPLE)), 5);
    EXPECT_EQ(static_cast<int>(LoginTypesExtensions::ToLoginProvider(LoginTypes::SID)), 6);

    const auto unknown = static_cast<LoginTypes>(8);
    try {
        LoginTypesExtensions::ToPrettyString(unknown);
        // Reached only if nothing was thrown; without it a missing exception would let the test
        // pass.
        ADD_FAILURE() << "no error for an unknown login type";
    } catch (const NotImplementedError& e) {
        // The exact text is compared, so rewording the message breaks this check.
        EXPECT_STREQ(e.what(), "LoginTypesExtensions:ToPreatyString");
    }
    EXPECT_THROW(LoginTypesExtensions::ToLoginProvider(unknown), NotImplementedError);
}

TEST(LoginModel, ObservableFieldsStartLoggedOut) {
    LoginModel model;
    int changes = 0;
    auto c = model.LoginType.ValueChanged.Subscribe([&] { ++changes; });
    // Storing the value already held raises no change, so of these two calls only the switch to
    // GUEST is counted.
    model.LoginType.SetValue(LoginTypes::NONE);
    model.LoginType.SetValue(LoginTypes::GUEST);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(model.IsLoggedIn.Value());
    EXPECT_FALSE(model.IsDurringLogin.Value());
    EXPECT_FALSE(model.AuthenticationProvider.lock());
    EXPECT_FALSE(model.OnPlayerGamestateRetrievedHandler);
}

// True for types that can be written to a stream; it lets the test below assert that the model is
// not one of them.
template <class T>
concept Printable = requires(std::ostream& out, const T& value) {
    out << value;
};

TEST(GamestateConnectionModel, SessionIdNeverReachesTheLog) {
    // Checked at compile time: adding a stream operator for the model stops the build instead of
    // failing a run.
    static_assert(!Printable<GamestateConnectionModel>, "the credentials must have no printer");
    // Must exist before the log lines are written, as their text is examined through it.
    LogCapture log;
    const std::string sid = "a1b2c3d4e5f6-session";
    GamestateConnectionModel model;
    model.host = "game.example";
    model.user_id = 77;
    // This is the only step that touches the id before logging; the test itself never registers it
    // with the redactor.
    model.SetSid(sid);
    EXPECT_EQ(model.sid(), sid);

    // Whatever code later writes it, on purpose or by accident, the line is masked.
    engine::Log::Info("connecting ", *model.host, " user ", model.user_id, " with ", *model.sid());
    engine::LogChannel("net").Warning("raw frame {", sid, "}");
    EXPECT_FALSE(log.Text().find(sid) != std::string::npos) << log.Text();
    // Masking is limited to the secret: the host in the same line stays readable.
    EXPECT_TRUE(log.Contains("game.example"));
    EXPECT_TRUE(log.Contains(std::string(engine::Redactor::kMask)));
    // The redactor is shared by the process, so the id is withdrawn to keep it from affecting
    // later tests.
    engine::Redactor::ForgetSecret(sid);
}

TEST(LogicConnectionStatusModel, ReconnectingWhenAnyConnectionIs) {
    LogicConnectionStatusModel model;
    EXPECT_FALSE(model.IsReconnecting());
    // One reconnecting service is enough, even with the other statuses untouched.
    model.TournamentServiceConnectionStatus =
        SimpleConnectionStatuses::CONNECTION_STATUS_RECONNECTING;
    EXPECT_TRUE(model.IsReconnecting());
    model.PlayerServiceConnectionStatus = SimpleConnectionStatuses::CONNECTION_STATUS_READY;
    model.ReconnectionNotificationActive = true;
    // Clear returns the service statuses to NONE but leaves the notification flag as it was, so
    // whoever sets that flag must also lower it.
    model.Clear();
    EXPECT_FALSE(model.IsReconnecting());
    EXPECT_EQ(model.PlayerServiceConnectionStatus,
              SimpleConnectionStatuses::CONNECTION_STATUS_NONE);
    EXPECT_TRUE(model.ReconnectionNotificationActive);
}

TEST(TableConnectionModel, FreshModelIsARankedMatch) {
    TableConnectionModel model;
    EXPECT_TRUE(model.IsRankedGame());
    EXPECT_FALSE(model.IsTournament());
    EXPECT_EQ(model.GameType, RealGameTypes::Billiard8);
    model.MatchType = MatchTypes::Tournament;
    // Rounds 1 and 2 are compared: the second is the last one, the first is not.
    model.TournamentRound = 1;
    EXPECT_TRUE(model.IsTournament());
    EXPECT_FALSE(model.IsRankedGame());
    EXPECT_FALSE(model.IsLastRound());
    model.TournamentRound = 2;
    EXPECT_TRUE(model.IsLastRound());
}

TEST(AppTutorialModel, DefaultsWithoutStoredValues) {
    // Declared before the model so that the directory is removed after the store has been
    // released.
    TempDir dir;
    AppTutorialModel model(std::make_shared<engine::SqlitePreferences>(dir.Path() / "p.db"));
    // -1 stands for no finished step, which keeps it distinct from a step numbered 0.
    EXPECT_EQ(model.LastFinishedStep(), -1);
    EXPECT_FALSE(model.TutorialFinished());
    EXPECT_FALSE(model.TutorialReady());
    model.SetTutorialReady(true);
    EXPECT_TRUE(model.TutorialReady());
}

TEST(AppTutorialModel, ProgressSurvivesReopeningTheStore) {
    TempDir dir;
    const auto file = dir.Path() / "prefs.db";
    {
        auto prefs = std::make_shared<engine::SqlitePreferences>(file);
        auto injector = inject::Injector::CreateRoot();
        injector->BindValue<engine::IPreferences>(prefs);
        // Built by the injector here, which also shows that the model can receive its store as an
        // IPreferences binding.
        auto model = injector->Create<AppTutorialModel>();
        model->FinishStep(3);
        model->FinishStep(4);
        model->FinishTutorial();
        EXPECT_EQ(model->LastFinishedStep(), 4);
        // Saved at once: a second store opened now already sees it.
        engine::SqlitePreferences other(file);
        EXPECT_EQ(other.GetInt("LastTutorialStep", -1), 4);
        EXPECT_EQ(other.GetInt("TutorialFinished", 0), 1);
    }
    // The earlier model and store went out of scope, so these values can come only from the file.
    AppTutorialModel reopened(std::make_shared<engine::SqlitePreferences>(file));
    EXPECT_EQ(reopened.LastFinishedStep(), 4);
    EXPECT_TRUE(reopened.TutorialFinished());
}

TEST(AppTutorialModel, OnlyAStoredOneCountsAsFinished) {
    TempDir dir;
    auto prefs = std::make_shared<engine::SqlitePreferences>(dir.Path() / "p.db");
    AppTutorialModel model(prefs);
    // Written behind the model's back after it was built; the answers change with the store, so
    // the flag is not cached at construction.
    prefs->SetInt("TutorialFinished", 2);
    EXPECT_FALSE(model.TutorialFinished());
    prefs->SetInt("TutorialFinished", 1);
    EXPECT_TRUE(model.TutorialFinished());
}

TEST(AvatarCacheModel, StoresReplacesAndMisses) {
    AvatarCacheModel cache;
    EXPECT_FALSE(cache.HasAvatar(5));
    EXPECT_EQ(cache.GetAvatar(5), nullptr);
    // Pictures are opaque here: a shared handle with a no-op deleter stands in.
    auto first = Texture(reinterpret_cast<SDL_Surface*>(0x10), [](SDL_Surface*) {});
    // Differs from the first address so that the replacement below can be told apart. Neither
    // address points to a real surface, so they may be compared but not dereferenced.
    auto second = Texture(reinterpret_cast<SDL_Surface*>(0x20), [](SDL_Surface*) {});
    cache.Add(5, first);
    EXPECT_TRUE(cache.HasAvatar(5));
    EXPECT_EQ(cache.GetAvatar(5), first);
    // Adding under an id already in use replaces the picture and does not keep the old one.
    cache.Add(5, second);
    EXPECT_EQ(cache.GetAvatar(5), second);
}

TEST(CameraTypesHelper, SceneNames) {
    EXPECT_EQ(CameraTypesHelper::GetName(CameraTypes::SHOP_CAMERA), "ShopCamera");
    EXPECT_EQ(CameraTypesHelper::GetName(CameraTypes::PROFILE_CAMERA), "PlayerProfileCamera");
    // An unlisted camera value returns normally, unlike the login type helpers, which throw.
    EXPECT_EQ(CameraTypesHelper::GetName(static_cast<CameraTypes>(2)), "");
}

}  // namespace
}  // namespace baize::core
