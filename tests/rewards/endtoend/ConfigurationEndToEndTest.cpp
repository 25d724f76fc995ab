/*
 * Runs one long scenario: a headless client is assembled from its registrations, connects to a
 * scripted peer process on the local machine, and its models are then compared with what the peer
 * served. The fixture class owns the engine, the frame driver and the platform doubles, and the
 * test lets time pass by pumping frames. Order matters: listeners are attached and loading has
 * finished before the connection is opened, the daily bonus retries are timed next, and the
 * configuration, shop, feature and player-count models are read last, once they are filled.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/ConfigurationParsers.h"
#include "core/models/ConfigModel.h"
#include "core/models/DailyBonusModel.h"
#include "core/models/FeatureType.h"
#include "core/models/FeaturesAvailabilityModel.h"
#include "core/models/GamesInfoModel.h"
#include "core/models/ScratchModel.h"
#include "core/root/ClientBootstrap.h"
#include "core/root/RootContext.h"
#include "core/root/UnreachableHost.h"
#include "core/shop/ShopModel.h"
#include "core/signals/AppSignals.h"
#include "core/signals/ShopSignals.h"
#include "engine/audio/SilentSoundPool.h"
#include "engine/device/DesktopDevice.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/prefs/MemoryPreferences.h"
#include "inject/Context.h"
#include "inject/Injector.h"
#include "lobby/LobbyConfigurationRegistration.h"
#include "net/vosk/GamestateService.h"
#include "rewards/DailyBonusRegistration.h"
#include "session/GamestateParsersRegistration.h"
#include "session/SessionRegistration.h"
#include "shell/ShellRegistration.h"
#include "support/LogCapture.h"
#include "support/PeerProcess.h"
#include "support/PumpFrames.h"
#include "table/TableRegistration.h"

namespace baize::rewards {
namespace {

using core::GameTypes;
using core::RealGameTypes;

// Used on both sides: the peer expects it as `expect_sid`, and the last loop of the test checks
// that no log message contains it.
constexpr const char* kSid = "sid-config-e2e-29";

// The client assembled as its start assembles it, headless, against the reference server with
// the shared configuration fixture.
class ConfigurationEndToEndTest : public ::testing::Test {
protected:
    // The registrations fill the engine's template registry and `extensions`. CreateRoot takes
    // `extensions` by move, so whatever is to be bound has to be added before that call.
    ConfigurationEndToEndTest()
        : device(engine::DesktopDevice::NoSystemFacts{}), driver(engine, kFrame) {
        // Set before the root exists, so code that asks for the display while the root is being
        // built already sees 1280 by 800.
        device.SetCurrentDisplay({1280, 800});
        core::RootBindingExtensions extensions;
        shell::ShellRegistration::Register(engine.Templates(), extensions);
        table::TableRegistration::Register(engine.Templates(), extensions);
        session::RegisterSession(extensions);
        session::AddGamestateParsers(extensions);
        lobby::AddLobbyConfiguration(extensions);
        AddDailyBonus(extensions);
        // Deferred to the Commands step because there is no root, and so no command binder, at
        // this point.
        extensions.Add(core::RootBindingStep::Commands, [](core::RootContext& root) {
            app::BindConfigurationParsers(root.GetCommandBinder());
        });
        // The platform holds the addresses of this fixture's members, which must therefore outlive
        // everything the root creates.
        core::ClientBootstrap::CreateRoot(engine,
                                          core::RootPlatform{&device, &preferences, &http, &sounds},
                                          std::move(extensions));
    }
    // The listeners go first: they capture locals of the test body by reference, and those are
    // gone by now. The scene objects follow while the engine and the platform doubles still exist,
    // since members are destroyed only after this body.
    ~ConfigurationEndToEndTest() override {
        connections.clear();
        engine.GetScene().DestroyAll();
    }

    // Usable once the constructor has created the root, as it dereferences the first context.
    inject::Injector& Injector() { return inject::Context::FirstContext()->GetInjector(); }
    template <class T>
    std::shared_ptr<T> Get() {
        return Injector().Get<T>();
    }

    // A predicate that is never true makes this a plain wait for the given seconds; the bonus
    // checks use it that way.
    bool PumpUntil(const std::function<bool()>& done, double seconds) {
        return testing::PumpUntil(driver, done, seconds);
    }

    static constexpr double kFrame = 0.05;

    // Declaration order counts: `driver` is constructed from `engine`, so it has to come after it,
    // and destruction runs the other way round.
    engine::DesktopDevice device;
    engine::MemoryPreferences preferences;
    core::UnreachableHost http;
    engine::SilentSoundPool sounds;
    engine::Engine engine;
    engine::HeadlessDriver driver;
    // The lambda reaches `http` through `this`, so the poller is declared after both `http` and
    // `engine` and is released before them.
    engine::Connection httpPoller = engine.AddPoller([this] { http.Poll(); });
    std::vector<engine::Connection> connections;
};

// The ids come out in the container's own order, so the comparisons with Range hold only while
// TableConfigs iterates by ascending id.
std::vector<int> StakeIds(const core::GameConfigData& game) {
    std::vector<int> ids;
    for (const auto& [id, stake] : game.TableConfigs) {
        ids.push_back(id);
    }
    return ids;
}

// Both ends are included: Range(0, 3) gives 0, 1, 2, 3. A `last` below `first` gives an empty
// list.
std::vector<int> Range(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) {
        ids.push_back(id);
    }
    return ids;
}

TEST_F(ConfigurationEndToEndTest, AfterLoginTheConfigurationGamesInfoAndDailyBonusAreAsServed) {
    // Created before the peer and the connection, so the search for the session id at the end
    // covers the whole login.
    testing::LogCapture log;
    // The daily bonus is asked for at login and twice more: two "not ready" replies on a week
    // whose bonus is long overdue, then a collectable one.
    const std::string notReady =
        R"([{"logic_file": ["get_progressive_bonus", "progressive_bonus_week"],
             "patch": {"error": "not_ready"}}])";
    // Each request name under `on_logic` is mapped to the fixture that answers it; the bonus alone
    // uses a sequence, which moves on one entry per request. The raw strings are cut where `kSid`
    // and `notReady` are spliced in, so the brackets have to balance across the pieces.
    testing::PeerProcess peer(std::string(R"({"default": {"expect_sid": ")") + kSid +
                              R"(", "on_logic": {
        "load_config": [{"logic_file": ["load_config", "load_config"]}],
        "game_state_load": [{"logic_file": ["game_state_load", "game_state_load"]}],
        "get_current_games_info": [{"logic_file": ["get_current_games_info", "games_info_counts"]}],
        "get_progressive_bonus": {"sequence": [)" +
                              notReady + "," + notReady + R"(,
            [{"logic_file": ["get_progressive_bonus", "progressive_bonus_week"]}]]}}}})");

    // Attached before the connection is opened, so no dispatch caused by the login is missed.
    int shopParsed = 0;
    int featuresParsed = 0;
    connections.push_back(Get<core::ShopItemsParsedSignal>()->AddListener([&] { ++shopParsed; }));
    connections.push_back(
        Get<core::FeaturesParsedSignal>()->AddListener([&] { ++featuresParsed; }));
    bool loaded = false;
    connections.push_back(Get<core::LoadingFinishedSignal>()->AddListener([&] { loaded = true; }));
    ASSERT_TRUE(PumpUntil([&] { return loaded; }, 20.0));

    // Counts lines printed by the peer, that is, requests that arrived there, not merely ones the
    // client meant to send.
    const auto bonusRequests = [&] {
        return peer.LinesStartingWith(R"(LOGIC 0 get_progressive_bonus)").size();
    };
    const auto bonus = Get<core::DailyBonusModel>();
    Get<net::GamestateService>()->Connect("127.0.0.1", peer.PortList(), false, 42, kSid, 1);
    // The count is compared for equality, so a client that had already run on to a third request
    // would time out here.
    ASSERT_TRUE(PumpUntil([&] { return bonusRequests() == 2; }, 10.0)) << log.Text();
    EXPECT_FALSE(bonus->HasBonusToCollect);
    // The second "not ready" on an overdue bonus waits thirty seconds before asking again.
    PumpUntil([] { return false; }, 29.0);
    // After 29 s the pause is not over and the count must still be 2. The next wait of 3 s spans
    // the 30 s mark and leaves about two seconds for the reply.
    EXPECT_EQ(bonusRequests(), 2u);
    ASSERT_TRUE(PumpUntil([&] { return bonus->HasBonusToCollect; }, 3.0)) << log.Text();
    EXPECT_EQ(bonusRequests(), 3u);
    EXPECT_TRUE(bonus->HasDataToShow);
    EXPECT_EQ(bonus->ActiveDay, 2);
    EXPECT_EQ(bonus->ActiveWeek, 5);
    // Asserted, not just expected, because index 6, the last day, is read next.
    ASSERT_EQ(bonus->DailyBonusDays.size(), 7u);
    EXPECT_EQ(bonus->DailyBonusDays[6]->Type(), DailyBonusDayType::MEGA);
    // With a bonus waiting nothing more is asked.
    PumpUntil([] { return false; }, 40.0);
    // Forty seconds is longer than the retry pause of thirty, so a retry still scheduled would
    // have shown up as a fourth request.
    EXPECT_EQ(bonusRequests(), 3u);

    // Stakes of all five games; snooker covers the ids of its three variants.
    const auto config = Get<core::ConfigModel>();
    ASSERT_EQ(config->TableConfigs.size(), 5u);
    // Seventeen stakes sit under the single Snooker key, while the other four games have four
    // stakes and three cups each.
    EXPECT_EQ(StakeIds(config->TableConfigs.at(GameTypes::Snooker)), Range(0, 16));
    for (GameTypes game : {GameTypes::Billiard8, GameTypes::Billiard8UK, GameTypes::Billiard9,
                           GameTypes::Billiard14}) {
        EXPECT_EQ(StakeIds(config->TableConfigs.at(game)), Range(0, 3));
        EXPECT_EQ(StakeIds(config->CupConfigs.at(game)), Range(0, 2));
        EXPECT_EQ(config->TableXPRequired.at(game).size(), 11u);
    }
    const auto& pool8 = config->TableConfigs.at(GameTypes::Billiard8).TableConfigs;
    // One flag is set and the other is not, so a parser that mixed up the two kinds of declaration
    // would fail here.
    EXPECT_TRUE(pool8.at(2).ConstantPocketDeclaration);
    EXPECT_FALSE(pool8.at(2).PocketDeclaration);
    EXPECT_TRUE(config->TableConfigs.at(GameTypes::Billiard9).TableConfigs.at(3).IsBlitz());
    EXPECT_EQ(config->CupConfigs.at(GameTypes::Billiard8).TableConfigs.at(2).LevelNeeded,
              pool8.at(2).LevelNeeded);
    EXPECT_EQ(Get<core::ScratchModel>()->Version, 3);
    EXPECT_EQ(Get<core::ScratchModel>()->Rewards.size(), 6u);

    // The catalogue: every cue named and drawn, the packs by kind, the table items by type.
    const auto shop = Get<core::ShopModel>();
    const auto& cues = shop->cueShopItemsModel.ShopItems();
    ASSERT_EQ(cues.size(), 5u);
    for (const auto& cue : cues) {
        EXPECT_TRUE(cue->IsAvailable) << cue->Id;
    }
    EXPECT_EQ(shop->gamechipsShopItemsModel.ShopItems().size(), 6u);
    EXPECT_EQ(shop->goldShopItemsModel.ShopItems().size(), 6u);
    EXPECT_EQ(shop->powerUpsShopItemsModel.ShopItems().size(), 2u);
    EXPECT_EQ(shop->scratchcardsShopItemsModel.ShopItems().size(), 2u);
    EXPECT_EQ(shop->specialOfferItemsModel.ShopItems().size(), 6u);
    EXPECT_EQ(shop->ShopTableItems.Cloths.size(), 3u);
    EXPECT_EQ(shop->ShopTableItems.Frames.size(), 2u);
    EXPECT_EQ(shop->ShopTableItems.Prints.size(), 3u);
    // One announcement is expected here, unlike the features below, which are announced twice.
    EXPECT_EQ(shopParsed, 1);
    const auto gold6 = shop->GetShopItemByPurchaseId("gold_item_6");
    // The lookup hands back a pointer, so it is asserted before IsGold is called on it.
    ASSERT_NE(gold6, nullptr);
    EXPECT_TRUE(gold6->IsGold());

    // Every switch of the fixture; announced by the configuration and again by the game state.
    const auto features = Get<core::FeaturesAvailabilityModel>();
    // The two false rows keep a model that answers true to everything from passing. The first row
    // spells out std::pair to fix the element type; the braces after it are converted to that
    // type.
    for (auto [type, on] : {std::pair{core::FeatureType::PROGRESSIVE_BONUS, true},
                            {core::FeatureType::SCRATCH_CARDS, true},
                            {core::FeatureType::GUEST_CONVERT_PROPOSAL, true},
                            {core::FeatureType::INSTANT_CONCEDE, false},
                            {core::FeatureType::SPECIAL_OFFERS, true},
                            {core::FeatureType::SHOP_TOOLTIP, true},
                            {core::FeatureType::SNOOKER_SIX, false}}) {
        EXPECT_EQ(features->IsFeatureAvailable(type), on) << core::FeatureName(type);
    }
    EXPECT_EQ(featuresParsed, 2);

    // Players online, snooker by variant.
    const auto games = Get<core::GamesInfoModel>();
    // GetAllPlayersFor takes RealGameTypes, so the snooker variants keep counts of their own: 22,
    // 5 and 2. The lookups by GameTypes know snooker as one game.
    EXPECT_EQ(games->GetAllPlayersFor(RealGameTypes::Snooker), 22);
    EXPECT_EQ(games->GetAllPlayersFor(RealGameTypes::SnookerExpert), 5);
    EXPECT_EQ(games->GetAllPlayersFor(RealGameTypes::SnookerSix), 2);
    EXPECT_EQ(games->GetAllPlayersFor(RealGameTypes::Billiard8), 143);
    EXPECT_EQ(games->GetPlayersFor(GameTypes::Billiard9, 2), 9);
    EXPECT_EQ(games->GetAllTournamentPlayersFor(GameTypes::Billiard8), 40);
    EXPECT_EQ(games->GetTournametnPlayersFor(GameTypes::Snooker, 1), 16);

    // Done last, so that it covers everything logged during the scenario.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.message.find(kSid), std::string::npos) << line.message;
    }
}

}  // namespace
}  // namespace baize::rewards
