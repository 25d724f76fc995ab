/*
 * Tests the player service against a game-state connection that records instead of sending, and
 * once against a real connection to a peer process. InitHandlers hands the service its connection
 * and registers the signals for the replies; requests made before that are dropped with a warning.
 * After it, a request goes out as a name and a JSON body, and an incoming message is passed by its
 * name to the registered signal. The services and models come from a root injector, which has to
 * hold the bindings before the service is requested.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/models/ConfigModel.h"
#include "core/services/GetSpecialOfferData.h"
#include "core/signals/ServerReplySignals.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "inject/Injector.h"
#include "net/EngineCorutineLauncher.h"
#include "net/vosk/GamestateService.h"
#include "session/services/PlayerService.h"
#include "support/LogCapture.h"
#include "support/PeerProcess.h"

namespace baize::session {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Listed in the order in which InitHandlers registers them, which the tests compare element by
// element. A new reply therefore has to be added here at the same position.
const char* const kReplyNames[] = {
    "load_config",
    "game_state_load",
    "gs_game_results",
    "get_player_profile",
    "get_current_games_info",
    "subscribe_to_tournament_req",
    "get_friends_total_winnings",
    "online_friends",
    "achievements_granted",
    "change_language",
    "get_progressive_bonus",
    "bonus_warmup_granted",
    "collect_progressive_bonus",
    "get_crm_offers",
    "set_choose_aim",
};

// The game-state connection without a socket: records what is sent and registered, and routes
// a message by hand as if it had arrived.
class RecordingGamestate : public net::GamestateService {
public:
    // Nothing leaves the process: name and body are kept in the order of the calls.
    void SendMessage(const std::string& name, const std::string& parameters) override {
        sent.emplace_back(name, parameters);
    }
    using net::GamestateService::SendMessage;
    void AddMessageHandler(const std::string& name,
                           std::shared_ptr<net::MessageSignal> signal) override {
        registered.push_back(name);
        // The raw pointer has to be taken before the signal is moved into the base class below,
        // because the shared pointer is empty afterwards. Registering a name again replaces its
        // entry here, while the list above keeps growing.
        signals[name] = signal.get();
        net::GamestateService::AddMessageHandler(name, std::move(signal));
    }
    // Hands the message to the base class's own receiving method, so the lookup by name is the
    // real one.
    void Route(const std::string& name, const std::string& text) {
        HandleOnLogicMessageRecived(Client(), net::LogicMsgArgs{name, text});
    }

    std::vector<std::pair<std::string, std::string>> sent;
    std::vector<std::string> registered;
    // These pointers own nothing and serve only to compare which signal object was registered
    // under a name.
    std::map<std::string, const net::MessageSignal*> signals;
};

// Binds what the service asks for, as the root context does.
void BindServiceNeeds(inject::Injector& root) {
    using inject::Scope;
    root.BindSingleton<core::OnLoadConfigMessageSignal>(Scope::CrossContext);
    root.BindSingleton<core::OnLoadGamestateMessageSignal>(Scope::CrossContext);
    root.BindSingleton<core::OnGamestateGameResultsSignal>(Scope::CrossContext);
    // The one binding in this list with local scope. The registration test checks that the service
    // registers this injector's own instance.
    root.BindSingleton<core::OnGetPlayerProfileSignal>(Scope::Local);
    root.BindSingleton<core::OnLoadGamesInfoMessageSignal>(Scope::CrossContext);
    root.BindSingleton<core::OnSubscribeToTournamentSignal>(Scope::CrossContext);
    root.BindSingleton<core::OnFriendsTotalWinnigsSignal>(Scope::CrossContext);
    root.BindSingleton<core::OnOnlineFriendsSignal>(Scope::CrossContext);
    root.BindSingleton<core::OnAchievementsGrantedMessageSignal>(Scope::CrossContext);
    root.BindSingleton<core::OnChangeLanguageMessageSignal>(Scope::CrossContext);
    root.BindSingleton<core::OnWarmupBonusGrantedSignal>(Scope::CrossContext);
    root.BindSingleton<core::OnGetProgressiveBonusSignal>(Scope::CrossContext);
    root.BindSingleton<core::OnGetSpecialOfferSignal>(Scope::CrossContext);
    root.BindSingleton<core::ConfigModel>(Scope::CrossContext);
    root.BindSingleton<core::OnCollectProgressiveBonusSignal>(Scope::CrossContext);
    root.BindSingleton<core::IPlayerService, PlayerService>(Scope::CrossContext);
}

struct PlayerServiceFixture : ::testing::Test {
    // Declared first and so destroyed last, after the service and the recording connection.
    std::shared_ptr<inject::Injector> root = inject::Injector::CreateRoot();
    RecordingGamestate gamestate;
    std::shared_ptr<PlayerService> service;

    PlayerServiceFixture() {
        BindServiceNeeds(*root);
        // The cast is valid because the interface was bound to PlayerService just before. The
        // tests need the concrete type to call InitHandlers.
        service = std::static_pointer_cast<PlayerService>(root->Get<core::IPlayerService>());
    }
    // Runs before the members are destroyed, so the service and the connection still exist while
    // the injector lets go of its instances.
    ~PlayerServiceFixture() override { root->Clear(); }
};

// Bodies are compared as text, so the order of the keys is part of what is checked, not just their
// values. Requests without parameters send an empty string rather than an empty object.
TEST_F(PlayerServiceFixture, EachRequestSendsItsNameAndBodyWithTheKeysInOrder) {
    struct Case {
        const char* what;
        std::function<void(core::IPlayerService&)> call;
        const char* name;
        const char* body;
    };
    // Switches are sent as 0 and 1, not as JSON booleans. The affiliate id 400315 in the
    // load_config body is set nowhere in this test; it is the value a new ConfigModel starts with.
    const Case cases[] = {
        {"LoadGamestate", [](auto& s) { s.LoadGamestate(); }, "game_state_load", ""},
        {"LoadConfig", [](auto& s) { s.LoadConfig(); }, "load_config",
         R"({"affiliate_id":400315})"},
        {"LoadGameState", [](auto& s) { s.LoadGameState(7, "pool8"); }, "get_player_profile",
         R"({"user_id":7,"game_id":"pool8"})"},
        {"LoadPlayerProfile", [](auto& s) { s.LoadPlayerProfile(7); }, "get_player_profile",
         R"({"user_id":7})"},
        {"StartSession", [](auto& s) { s.StartSession(); }, "session_started", ""},
        {"SetSocialInfo",
         [](auto& s) { s.SetSocialInfo("Mira \"MK\"", "https://img.example/1.png", "GB", "fb-1"); },
         "set_social_info",
         R"({"nick":"Mira \"MK\"","img_url":"https://img.example/1.png","country":"GB","uid":"fb-1"})"},
        {"LoadGamesInfo", [](auto& s) { s.LoadGamesInfo(); }, "get_current_games_info", ""},
        // Music first in the call, sound first on the wire.
        {"SetSettings", [](auto& s) { s.SetSettings(true, false, false, true, true, false); },
         "change_settings",
         R"({"sound_enabled":0,"music_enabled":1,"chat_enabled":0,"auto_reconnect_enabled":1,"left_hand":1,"web_aiming":0})"},
        {"GetFriendRankings", [](auto& s) { s.GetFriendRankings("snooker"); },
         "get_friends_total_winnings", R"({"game_id":"snooker"})"},
        {"SubscribeToTournament",
         [](auto& s) { s.SubscribeToTournament("Mira", "https://i/2", "PL", 3, 11, "pool8uk"); },
         "subscribe_to_tournament_req",
         R"({"user_name":"Mira","country":"PL","config_id":3,"table_id":11,"img_url":"https://i/2","game_id":"pool8uk","tournament_type":"cup"})"},
        {"LoadDailyBonus", [](auto& s) { s.LoadDailyBonus(); }, "get_progressive_bonus", ""},
        {"CollectProgressiveBonus", [](auto& s) { s.CollectProgressiveBonus(); },
         "collect_progressive_bonus", ""},
        {"GetSpecialOffer",
         [](auto& s) {
             shop::GetSpecialOfferData data("Mira", 400315, "Europe/Warsaw", "pl");
             // The order is played, won, lost, as the expected body shows with 10, 6 and 4.
             data.SetGameStatistic(10, 6, 4);
             s.GetSpecialOffer(data);
         },
         "get_crm_offers",
         R"({"is_snooker":1,"include_drafts":0,"user_name":"Mira","affiliate_id":400315,)"
         R"("timezone":"Europe/Warsaw","language_code":"pl","games_played":10,"games_won":6,)"
         R"("games_lost":4})"},
        {"ClaimSpecialOffer", [](auto& s) { s.ClaimSpecialOffer(12); }, "claim_crm_offer",
         R"({"promotion_id":12,"is_snooker":1})"},
        {"SetChooseAim", [](auto& s) { s.SetChooseAim(); }, "set_choose_aim", ""},
    };
    // Gives the service its connection; without this call none of the requests below would be
    // recorded.
    service->InitHandlers(gamestate);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before each call, so the comparison also proves that the call sent exactly one
        // message.
        gamestate.sent.clear();
        c.call(*service);
        EXPECT_THAT(gamestate.sent,
                    ElementsAre(std::pair<std::string, std::string>(c.name, c.body)));
    }
}

// The id is kept as text in the configuration and sent as a number. The whole text must be a
// decimal integer within 32 bits: 2147483647 still passes, 2147483648 does not, and neither does a
// leading space, a trailing letter, a fraction or a hexadecimal form. The request itself still
// goes out, with an empty object as its body.
TEST_F(PlayerServiceFixture, AnAffiliateIdThatIsNotADecimalIntegerIsLeftOutWithAWarning) {
    struct Case {
        const char* id;
        const char* body;
    };
    const Case cases[] = {
        {"400315", R"({"affiliate_id":400315})"},
        {"-12", R"({"affiliate_id":-12})"},
        {"2147483647", R"({"affiliate_id":2147483647})"},
        {"2147483648", "{}"},
        {"", "{}"},
        {"40x", "{}"},
        {" 400315", "{}"},
        {"4.5", "{}"},
        {"0x1F", "{}"},
    };
    service->InitHandlers(gamestate);
    auto config = root->Get<core::ConfigModel>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        testing::LogCapture log;
        gamestate.sent.clear();
        config->AffiliateId = c.id;
        service->LoadConfig();
        ASSERT_EQ(gamestate.sent.size(), 1u);
        EXPECT_EQ(gamestate.sent[0].second, c.body);
        // Ties the warning to the outcome in both directions: it is logged when the id is left out
        // and not logged when the id is sent.
        EXPECT_EQ(log.Contains("is not a decimal integer"), std::string(c.body) == "{}");
    }
}

// The service has to look the configuration up for each request. If it held on to the first model,
// the second request would still carry 111.
TEST_F(PlayerServiceFixture, TheAffiliateIdComesFromTheConfigurationOfTheCurrentLogin) {
    service->InitHandlers(gamestate);
    root->Get<core::ConfigModel>()->AffiliateId = "111";
    service->LoadConfig();
    // A logout binds a fresh configuration model, which the next login fills.
    root->Unbind<core::ConfigModel>();
    root->BindSingleton<core::ConfigModel>(inject::Scope::CrossContext);
    root->Get<core::ConfigModel>()->AffiliateId = "222";
    service->LoadConfig();
    EXPECT_THAT(
        gamestate.sent,
        ElementsAre(std::pair<std::string, std::string>("load_config", R"({"affiliate_id":111})"),
                    std::pair<std::string, std::string>("load_config", R"({"affiliate_id":222})")));
}

// A request without a connection is lost rather than stored for later. Two are made before
// InitHandlers, and after it only the new one is found among the sent messages.
TEST_F(PlayerServiceFixture, RequestsBeforeAnyConnectionAreDroppedWithTheNotConnectedLine) {
    testing::LogCapture log;
    service->SetSettings(true, true, true, true, false, false);
    service->LoadConfig();
    EXPECT_THAT(gamestate.sent, IsEmpty());
    int lines = 0;
    for (const auto& line : log.Lines()) {
        // Other lines may be in the log as well, so only those with the exact text are counted,
        // one for each dropped request.
        if (line.message == PlayerService::kNotConnected) {
            EXPECT_EQ(line.level, engine::LogLevel::Warning);
            ++lines;
        }
    }
    EXPECT_EQ(lines, 2);
    service->InitHandlers(gamestate);
    service->LoadGamestate();
    EXPECT_EQ(gamestate.sent.size(), 1u);
}

// InitHandlers can run again, as it does on a reconnect. The second run must register the same
// names in the same order with the same signal objects, so that existing listeners stay attached.
TEST_F(PlayerServiceFixture, RegistersFifteenNamesInOrderAndTheSameOnesAgain) {
    service->InitHandlers(gamestate);
    EXPECT_THAT(gamestate.registered, ElementsAreArray(kReplyNames));
    // A copy, because the second InitHandlers writes to the same map and there would be nothing
    // left to compare with.
    const auto first = gamestate.signals;
    gamestate.registered.clear();
    service->InitHandlers(gamestate);
    EXPECT_THAT(gamestate.registered, ElementsAreArray(kReplyNames));
    EXPECT_EQ(gamestate.signals, first);
    EXPECT_EQ(first.size(), 15u);
    // The root's own instance of the root-only profile signal.
    EXPECT_EQ(first.at("get_player_profile"), root->Get<core::OnGetPlayerProfileSignal>().get());
}

// The first two messages have different names but end up at the same signal, hence the two
// gamestate entries in the order of arrival. The texts are passed on unparsed: "x" is not valid
// JSON and still reaches the config signal.
TEST_F(PlayerServiceFixture, EachReplyReachesItsSignalAndTheAimChoiceTheGameStateOne) {
    service->InitHandlers(gamestate);
    std::vector<std::string> heard;
    std::vector<engine::Connection> connections;
    const auto listen = [&](const char* label, auto signal) {
        // The brackets around the second sum matter: they build a std::string first, whereas
        // adding ":" directly to label would be an addition of two pointers and would not compile.
        // The label is captured by value because the lambda outlives this call.
        connections.push_back(signal->AddListener(
            [&heard, label](const std::string& text) { heard.push_back(label + (":" + text)); }));
    };
    listen("config", root->Get<core::OnLoadConfigMessageSignal>());
    listen("gamestate", root->Get<core::OnLoadGamestateMessageSignal>());
    listen("profile", root->Get<core::OnGetPlayerProfileSignal>());
    listen("offers", root->Get<core::OnGetSpecialOfferSignal>());
    gamestate.Route("set_choose_aim", R"({"a":1})");
    gamestate.Route("game_state_load", R"({"a":2})");
    gamestate.Route("load_config", "x");
    gamestate.Route("get_player_profile", "{}");
    gamestate.Route("get_crm_offers", "[]");
    // Answers that nothing registers are dropped.
    gamestate.Route("set_social_info", "{}");
    gamestate.Route("claim_crm_offer", "{}");
    gamestate.Route("change_settings", "{}");
    EXPECT_THAT(heard, ElementsAre(R"(gamestate:{"a":1})", R"(gamestate:{"a":2})", "config:x",
                                   "profile:{}", "offers:[]"));
}

// With the real connection: InitHandlers runs on every binding of a handler, once per connect.
class CountingHandler : public net::IGamestateServiceHandler {
public:
    void InitHandlers(net::GamestateService&) override { ++calls; }
    int calls = 0;
};

// Connects and disconnects twice and checks that handlers are initialised once per connect, early
// enough for a listener of the connected signal to send a request.
TEST(PlayerServiceLiveTest, EveryHandlerIsInitialisedOnceOnEachConnect) {
    // The driver and the coroutine launcher refer to this engine, so it has to be declared before
    // them.
    engine::Engine engine;
    engine::HeadlessDriver driver{engine, 0.05};
    net::EngineCorutineLauncher launcher{engine.Routines()};
    auto root = inject::Injector::CreateRoot();
    BindServiceNeeds(*root);
    root->BindSingleton<net::VoskConnectedSignal>(inject::Scope::CrossContext);
    root->BindSingleton<net::VoskDisonnectedSignal>(inject::Scope::CrossContext);
    root->BindSingleton<net::VoskReconnectionBeginSignal>(inject::Scope::CrossContext);
    root->BindSingleton<net::VoskReconnectionSuccessSignal>(inject::Scope::CrossContext);
    root->BindSingleton<net::VoskReconnectionTimeoutSignal>(inject::Scope::CrossContext);
    root->BindSingleton<inject::Keys<net::IMessageHandler, net::GamestateService>,
                        net::GamestateService>(inject::Scope::CrossContext);
    root->BindSingleton<CountingHandler>(inject::Scope::CrossContext);
    auto gamestate = root->Get<net::GamestateService>();
    // The same instance that the connection initialises, as it is bound as a singleton; its count
    // can therefore be read here.
    auto counter = root->Get<CountingHandler>();
    auto service = root->Get<core::IPlayerService>();
    gamestate->SetCorutineLauncher(&launcher);
    int connects = 0;
    // The request doubles as a test of the order. If the signal came before InitHandlers, the
    // service would drop the first request and the peer would never see its line.
    auto c = root->Get<net::VoskConnectedSignal>()->AddListener(
        [&](net::VoskService*, net::ConnectionStatusArgs) {
            ++connects;
            service->LoadGamesInfo();  // the service has its connection by now
        });
    // Runs frames and polls for messages until the condition holds or 100 rounds of at least 3
    // milliseconds have passed. The condition is asked once more at the end, so success in the
    // last round still counts.
    const auto pumpUntil = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 100 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            driver.RunFrame();
            gamestate->PollMessages();
        }
        return done();
    };

    testing::PeerProcess peer("{}");
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        gamestate->Connect("127.0.0.1", peer.PortList(), false, 5, "sid-live", 1);
        // The number in the line grows with each connect, 0 and then 1, so the line from the first
        // pass cannot satisfy the second.
        const std::string line = "LOGIC " + std::to_string(n) + R"( get_current_games_info "")";
        ASSERT_TRUE(pumpUntil([&] { return peer.HasLine(line); }));
        EXPECT_EQ(connects, n + 1);
        EXPECT_EQ(counter->calls, n + 1);
        gamestate->Disconnect();
        // The condition never holds, so this runs all 100 rounds and gives the disconnect time to
        // finish before the next connect. The result is deliberately ignored.
        pumpUntil([] { return false; });
    }
    // The listener captures local variables by reference, so it is detached before anything is
    // taken down. The test's own hold on the connection goes next, then the injector's instances,
    // and one last frame runs while the engine still exists.
    c.Disconnect();
    gamestate.reset();
    root->Clear();
    driver.RunFrame();
}

}  // namespace
}  // namespace baize::session
