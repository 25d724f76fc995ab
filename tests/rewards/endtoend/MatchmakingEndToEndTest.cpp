#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/ConfigurationParsers.h"
#include "app/StateCheckSequences.h"
#include "core/lobby/FindGameSuccessData.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/PlayerInventoryModel.h"
#include "core/models/TableConnectionModel.h"
#include "core/root/ClientBootstrap.h"
#include "core/signals/LoginSignals.h"
#include "core/signals/MatchmakingSignals.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/audio/SilentSoundPool.h"
#include "engine/device/DesktopDevice.h"
#include "engine/http/HttpClient.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "inject/Context.h"
#include "inject/Injector.h"
#include "lobby/LobbyConfigurationRegistration.h"
#include "lobby/LobbyMiddleController.h"
#include "lobby/LobbyRegistration.h"
#include "lobby/cards/CardButtonController.h"
#include "lobby/matchmaking/PlayersMatchingController.h"
#include "platform/hostpage/RecordingHostPageBridge.h"
#include "platform/login/DesktopFacebookSdk.h"
#include "platform/login/DesktopGoogleSignIn.h"
#include "platform/login/IAppleSignIn.h"
#include "platform/messaging/SceneMessenger.h"
#include "platform/random/OsRandomSource.h"
#include "rewards/DailyBonusRegistration.h"
#include "rewards/WarmupBonusRegistration.h"
#include "session/GamestateParsersRegistration.h"
#include "session/LoginHarness.h"
#include "session/LoginRegistration.h"
#include "session/RequestServicesRegistration.h"
#include "session/SessionRegistration.h"
#include "shell/ShellRegistration.h"
#include "shell/windows/WindowManagerModel.h"
#include "support/LogCapture.h"
#include "support/PeerProcess.h"
#include "support/PumpFrames.h"
#include "table/TableRegistration.h"
#include "table/match/MatchRegistration.h"

namespace baize::rewards {
namespace {

using core::AppStates;

// One run of the client as its start builds it, headless, with the desktop stand-ins, a real
// HTTP client and a real game-state connection.
class Client {
public:
    explicit Client(const std::string& webLogin)
        : device(engine::DesktopDevice::NoSystemFacts{}), driver(engine, 0.05) {
        device.SetCurrentDisplay({1280, 800});
        device.SetReachability(engine::NetworkReachability::ViaLocalArea);
        platform::MainThreadPost post = [this](std::function<void()> callback) {
            engine.Tweens().DelayedCall(0.0f, std::move(callback), true);
        };
        session::LoginPlatform login;
        login.facebook = std::make_shared<platform::DesktopFacebookSdk>(std::nullopt, post);
        login.google =
            std::make_shared<platform::DesktopGoogleSignIn>(std::nullopt, messenger, post);
        login.apple = std::make_shared<platform::DesktopAppleSignIn>();
        login.hostPage = std::make_shared<platform::RecordingHostPageBridge>();
        login.random = std::make_shared<platform::OsRandomSource>();
        login.settings = session::TestLoginSettings(webLogin);
        login.settings.Apply();

        core::RootBindingExtensions extensions;
        shell::ShellRegistration::Register(engine.Templates(), extensions);
        table::TableRegistration::Register(engine.Templates(), extensions);
        table::MatchRegistration::Register(engine.Templates(), extensions);
        session::RegisterSession(extensions);
        session::AddGamestateParsers(extensions);
        lobby::AddLobbyConfiguration(extensions);
        AddDailyBonus(extensions);
        extensions.Add(core::RootBindingStep::Commands, [](core::RootContext& root) {
            app::BindConfigurationParsers(root.GetCommandBinder());
        });
        session::LoginRegistration::Register(engine.Templates(), extensions, login);
        session::AddRequestServices(engine.Templates(), extensions);
        lobby::AddLobby(engine.Templates(), extensions);
        AddWarmupBonus(extensions);
        extensions.Add(core::RootBindingStep::LogicCommands, [](core::RootContext& root) {
            app::BindStateCheckSequences(root.GetCommandBinder());
        });
        engine::SceneObject& root = core::ClientBootstrap::CreateRoot(
            engine, core::RootPlatform{&device, &preferences, &http, &sounds},
            std::move(extensions));
        session::LoginRegistration::AddRootComponents(root, login);
    }
    ~Client() {
        engine.Quit();
        engine.GetScene().DestroyAll();
        common::WebAddress::SetUrlOverride({});
    }

    template <class T>
    std::shared_ptr<T> Get() {
        return inject::Context::FirstContext()->GetInjector().Get<T>();
    }
    AppStates State() { return Get<core::AppStateModel>()->FSM().CurrentState(); }
    bool PumpUntil(const std::function<bool()>& done, double seconds) {
        return testing::PumpUntil(driver, done, seconds);
    }
    // The lobby's current middle content; null without one.
    engine::SceneObject* Content() {
        engine::Scene& scene = engine.GetScene();
        for (size_t i = 0; i < scene.RootCount(); ++i) {
            for (auto* middle :
                 scene.RootAt(i).GetComponentsInChildren<lobby::LobbyMiddleController>()) {
                return middle->CurrentList();
            }
        }
        return nullptr;
    }
    // Clicks the card of the shown content made by the placeholder of that name; false while
    // there is none or it does not take taps yet.
    bool ClickCard(const std::string& name) {
        engine::SceneObject* content = Content();
        if (!content) {
            return false;
        }
        for (auto* card : content->GetComponentsInChildren<lobby::CardButtonController>()) {
            if (card->Object().Name() == name && card->IsActive().Value() &&
                card->CardButton()->IsInteractable()) {
                card->CardButton()->OnClick().Invoke();
                return true;
            }
        }
        return false;
    }

    engine::DesktopDevice device;
    engine::MemoryPreferences preferences;
    engine::HttpClient http;
    engine::SilentSoundPool sounds;
    engine::Engine engine;
    engine::HeadlessDriver driver;
    engine::Connection httpPoller = engine.AddPoller([this] { http.Poll(); });
    platform::SceneMessenger messenger{engine.GetScene()};
};

// A guest login against the reference server, whose one-client matchmaking answers the first
// "find_game" with "searching" and the next with an opponent played by the server.
std::string Scenario(const std::string& matchmaking) {
    return std::string(R"({"http": {"salt": ")") + session::kTestSalt +
           R"("}, "default": {"fixtures": true, "fixture_patch": {"game_state_load":
           {"extras": {"choosed_aim": 0}}}}, "matchmaking": )" +
           matchmaking + "}";
}

// Taps the card as soon as it takes taps.
void Tap(Client& client, const std::string& card, AppStates after) {
    ASSERT_TRUE(client.PumpUntil([&] { return client.ClickCard(card); }, 5)) << card;
    ASSERT_TRUE(client.PumpUntil([&] { return client.State() == after; }, 2)) << card;
}

TEST(MatchmakingEndToEnd, CardsLeadToASearchAnOpponentAndTheTableThreeSecondsLater) {
    testing::PeerProcess peer(Scenario(R"({"outcome": "success", "searching": 1,
                     "peer": {"user_id": 7, "name": "Bo", "xp": 2750, "country": "SE"}})"));
    testing::LogCapture log;
    Client client(peer.WebLoginUrl());
    ASSERT_TRUE(client.PumpUntil([&] { return client.State() == AppStates::GAME_SELECT; }, 30))
        << log.Text();
    Tap(client, "EightBall", AppStates::GAME_MODE_SELECT);
    Tap(client, "QuickGame", AppStates::TABLE_SELECT);
    Tap(client, "Stake0", AppStates::MATCHING_PLAYERS);

    // One search, and one more 5 s after the "searching" reply.
    ASSERT_TRUE(client.PumpUntil([&] { return peer.HasLine("FIND_GAME 0 pool8 0 searching"); }, 5))
        << log.Text();
    double found = -1.0;
    auto success = client.Get<core::FindGameSuccessSignal>()->AddListener(
        [&](const std::shared_ptr<lobby::FindGameSuccessData>&) {
            found = client.engine.GetTime().TimeSeconds();
        });
    ASSERT_TRUE(client.PumpUntil([&] { return found >= 0.0; }, 10)) << log.Text();
    const auto requests = peer.LinesStartingWith("LOGIC 0 find_game ");
    ASSERT_EQ(requests.size(), 2u);
    // The request's keys, in this order.
    size_t at = 0;
    for (const char* key :
         {"game_id", "table_id", "img_url", "user_name", "country", "keep_alive"}) {
        const size_t next = requests[0].find(std::string("\\\"") + key + "\\\"", at);
        ASSERT_NE(next, std::string::npos) << key << " in " << requests[0];
        at = next;
    }
    EXPECT_NE(requests[0].find(R"(\"game_id\":\"pool8\",\"table_id\":0)"), std::string::npos)
        << requests[0];
    EXPECT_NE(requests[0].find(R"(\"keep_alive\":true)"), std::string::npos) << requests[0];

    // The hand-over 3 s after the success.
    double handedOver = -1.0;
    ASSERT_TRUE(client.PumpUntil(
        [&] {
            if (client.State() == AppStates::CONNECTING_TO_TABLE && handedOver < 0.0) {
                handedOver = client.engine.GetTime().TimeSeconds();
            }
            return handedOver >= 0.0;
        },
        10))
        << log.Text();
    EXPECT_NEAR(handedOver - found, 3.0, 0.051);
    auto table = client.Get<core::TableConnectionModel>();
    EXPECT_EQ(table->Location, std::optional<std::string>("T1"));
    EXPECT_EQ(table->OpponentUserID, 7);
    EXPECT_EQ(table->OpponentNick, std::optional<std::string>("Bo"));
    EXPECT_EQ(table->OpponentXp, 2750);
    ASSERT_TRUE(table->TableConfig.has_value());
    EXPECT_EQ(table->TableConfig->Cost, 10);
    EXPECT_TRUE(peer.HasLine("PAIRED T1 1234 7"));
    // The player's own profile for the game just found.
    EXPECT_TRUE(client.PumpUntil([&] { return peer.HasLine("LOGIC 0 get_player_profile "); }, 5));
    EXPECT_NE(peer.LinesStartingWith("LOGIC 0 get_player_profile ")
                  .at(0)
                  .find(R"(\"user_id\":1234,\"game_id\":\"pool8\")"),
              std::string::npos)
        << peer.LinesStartingWith("LOGIC 0 get_player_profile ").at(0);
    // The table joins the room the server opened, at the player's seat.
    ASSERT_TRUE(client.PumpUntil([&] { return client.State() == AppStates::PLAYING_GAME; }, 20))
        << log.Text();
    EXPECT_TRUE(peer.HasLine("SEAT T1 0 1234"));
}

TEST(MatchmakingEndToEnd, AFailedSearchGoesBackToTheGameList) {
    testing::PeerProcess peer(Scenario(R"({"outcome": "fail"})"));
    testing::LogCapture log;
    Client client(peer.WebLoginUrl());
    ASSERT_TRUE(client.PumpUntil([&] { return client.State() == AppStates::GAME_SELECT; }, 30))
        << log.Text();
    Tap(client, "EightBall", AppStates::GAME_MODE_SELECT);
    Tap(client, "QuickGame", AppStates::TABLE_SELECT);
    Tap(client, "Stake1", AppStates::MATCHING_PLAYERS);
    ASSERT_TRUE(client.PumpUntil([&] { return client.State() == AppStates::GAME_SELECT; }, 5))
        << log.Text();
    EXPECT_TRUE(peer.HasLine("FIND_GAME 0 pool8 1 fail"));
}

}  // namespace
}  // namespace baize::rewards
