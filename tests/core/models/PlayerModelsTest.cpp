/*
 * Checks the models that hold a player's state: counters that signal their changes, coin bonus
 * timing, clean-up, achievements read from JSON, pending achievements and friends. Tests that need
 * wiring use a fixture whose injector creates the player model from bound signals, a clock and a
 * bonus configuration. A counter that is set dispatches its bound signal, and recording listeners
 * collect the values for comparison. The other tests build their model directly, without an
 * injector.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/models/BonusConfigModel.h"
#include "core/models/InventorySignals.h"
#include "core/models/PendingAchievementsModel.h"
#include "core/models/PlayerFriendsModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/ServerTimeModel.h"
#include "core/models/WebGLIntegrationModel.h"
#include "inject/Injector.h"
#include "net/json/JSON.h"

namespace baize::core {
namespace {

// The player model as the root context builds it: signals and the clock are shared singletons.
struct PlayerFixture {
    std::shared_ptr<inject::Injector> injector = inject::Injector::CreateRoot();
    // The clock and the bonus settings are kept here and bound as values, so a test can move time
    // or change the delay under a model that is already wired.
    std::shared_ptr<ServerTimeModel> clock = std::make_shared<ServerTimeModel>();
    std::shared_ptr<BonusConfigModel> bonus = std::make_shared<BonusConfigModel>();
    std::shared_ptr<PlayerGamestateModel> model;

    PlayerFixture() {
        injector->BindSingleton<GamechipsCountChangedSignal>();
        injector->BindSingleton<GoldCountChangedSignal>();
        injector->BindSingleton<ScratchCardsCountChangedSignal>();
        injector->BindSingleton<PowerUpsCountChangedSignal>();
        injector->BindValue<ServerTimeModel>(clock);
        injector->BindValue<BonusConfigModel>(bonus);
        injector->BindSingleton<PlayerGamestateModel>();
        // Resolved last: creating the model wires its parts, so all the signals and values they
        // need have to be bound by now.
        model = injector->Get<PlayerGamestateModel>();
    }

    // Collects each value dispatched on signal S from now on, so it has to be called before the
    // counters are changed. The listener and the caller share the vector, so it stays valid
    // whichever lets go first. The connection is kept in the caller's set, which must live as long
    // as recording is wanted.
    template <class S>
    std::shared_ptr<std::vector<std::int64_t>> Record(engine::ConnectionSet& keep) {
        auto seen = std::make_shared<std::vector<std::int64_t>>();
        keep += injector->Get<S>()->AddListener([seen](std::int64_t v) { seen->push_back(v); });
        return seen;
    }
};

TEST(PlayerInventoryModel, EachCounterSignalsOnlyRealChanges) {
    PlayerFixture f;
    engine::ConnectionSet keep;
    auto chips = f.Record<GamechipsCountChangedSignal>(keep);
    auto gold = f.Record<GoldCountChangedSignal>(keep);
    auto cards = f.Record<ScratchCardsCountChangedSignal>(keep);
    auto powerUps = f.Record<PowerUpsCountChangedSignal>(keep);
    auto& inventory = f.model->PlayerInventoryModel();

    inventory.Gamechips.SetValue(100);
    // Setting the value it already has is silent: 100, 100, 150 gives only 100 and 150.
    inventory.Gamechips.SetValue(100);
    inventory.Gamechips.SetValue(150);
    inventory.Gold.SetValue(0);  // already 0
    inventory.Gold.SetValue(7);
    inventory.ScratchCards.SetValue(3);
    // Negative values are neither refused nor clamped; listeners receive -2 as it is.
    inventory.PowerUps.SetValue(-2);

    EXPECT_EQ(*chips, (std::vector<std::int64_t>{100, 150}));
    EXPECT_EQ(*gold, (std::vector<std::int64_t>{7}));
    EXPECT_EQ(*cards, (std::vector<std::int64_t>{3}));
    EXPECT_EQ(*powerUps, (std::vector<std::int64_t>{-2}));
}

TEST(PlayerInventoryModel, InjectingAgainDoesNotDoubleTheSignals) {
    PlayerFixture f;
    engine::ConnectionSet keep;
    auto chips = f.Record<GamechipsCountChangedSignal>(keep);
    // Wires the holder and then its inventory a second time. If each pass added another forwarding
    // listener, the single change below would be recorded more than once.
    f.injector->Inject(*f.model);
    f.injector->Inject(f.model->PlayerInventoryModel());
    f.model->PlayerInventoryModel().Gamechips.SetValue(5);
    EXPECT_EQ(*chips, (std::vector<std::int64_t>{5}));
}

TEST(PlayerInventoryModel, ItemsAndActiveDecoration) {
    // HasItem and IsActive accept even this local type, so an item needs nothing but an ID.
    struct Item {
        std::string ID;
    };
    // Built without an injector, so no signals are wired, and its counters must still work when
    // they are set further down.
    PlayerInventoryModel inventory;
    EXPECT_FALSE(inventory.IsActive(Item{"frame1"}));  // nothing active before a game state

    inventory.TableItems = {"cloth1", "frame1"};
    inventory.ActiveTableItems = core::ActiveTableItems{"cloth1", "frame1", "print1", "set1"};
    EXPECT_TRUE(inventory.HasItem(Item{"frame1"}));
    // Ids are compared exactly, including upper and lower case.
    EXPECT_FALSE(inventory.HasItem(Item{"Frame1"}));
    EXPECT_TRUE(inventory.IsActive(Item{"cloth1"}));
    EXPECT_TRUE(inventory.IsActive(Item{"frame1"}));
    // "print1" isn't among the owned TableItems, so IsActive looks only at the active decoration
    // and does not check ownership.
    EXPECT_TRUE(inventory.IsActive(Item{"print1"}));
    EXPECT_FALSE(inventory.IsActive(Item{"set1"}));  // the set is never compared

    inventory.Gamechips.SetValue(25);
    // The stored count is multiplied by ten for display: 25 becomes 250.
    EXPECT_EQ(inventory.RealGamechipsValue(), 250);
    // The portal's balances are already in display units.
    WebGLIntegrationModel::IsZentrig.SetValue(true);
    EXPECT_EQ(inventory.RealGamechipsValue(), 25);
    // The flag is static and shared by the whole process, so it has to be put back, or later tests
    // would get unscaled values.
    WebGLIntegrationModel::IsZentrig.SetValue(false);
}

TEST(PlayerGameplayModel, CoinBonusTimingFollowsTheServerClock) {
    PlayerFixture f;
    auto& gameplay = f.model->PlayerGameplayModel();
    // Compares pointers: the gameplay model must hold this very clock, or the SetTimestamp calls
    // below would not reach it.
    ASSERT_EQ(gameplay.ServerTimeModel, f.clock);  // wired by the holder's post-construct
    ASSERT_EQ(gameplay.BonusConfigModel, f.bonus);

    f.bonus->CoinsBonusDelay = 3600;
    gameplay.LastCoinsBonusTimestamp = 7000;
    f.clock->SetTimestamp(10000);
    // 10000 - 7000 = 3000 seconds have passed, which leaves 3600 - 3000 = 600. At 11000 it is
    // 4000, and the remainder goes to -400 instead of stopping at zero, so callers must expect
    // negative values.
    EXPECT_EQ(gameplay.TimeSinceLastCoinBonus(), 3000);
    EXPECT_EQ(gameplay.CoinBonusTimeRemaining(), 600);
    f.clock->SetTimestamp(11000);
    EXPECT_EQ(gameplay.CoinBonusTimeRemaining(), -400);
}

TEST(PlayerGamestateModel, CleanUpKeepsIdentityButDropsAvatarAndWinnings) {
    PlayerFixture f;
    // This reference is read again after the clean-up, so CleanUpModel has to reset the social
    // model in place and not replace it.
    auto& social = f.model->PlayerSocialModel();
    social.ID = 42;
    social.Nickname = "Ann";
    social.AvatarURL = "https://img/a.png";
    social.Winnings = 9000;
    f.model->reconnected = true;
    f.model->PlayerInventoryModel().Gold.SetValue(12);

    f.model->CleanUpModel();

    // The avatar ends up with no value at all, which differs from an empty string.
    EXPECT_FALSE(social.AvatarURL.has_value());
    EXPECT_EQ(social.Winnings, 0);
    EXPECT_FALSE(f.model->reconnected);
    EXPECT_EQ(social.ID, 42);
    EXPECT_EQ(social.Nickname, "Ann");
    EXPECT_EQ(f.model->PlayerInventoryModel().Gold.Value(), 12);
}

TEST(AchievementModel, ReadsMessageObjectsWithDefaults) {
    struct Case {
        const char* json;
        int id, level, progress;
    };
    // A missing level becomes 0 and a missing progress becomes 1, but an explicit progress of 0 is
    // kept. Fractions are cut off, so -1.7 gives -1 and not -2, and a number too large for an int
    // stops at 2147483647.
    const Case cases[] = {
        {R"({"id":3,"level":2,"progress":40})", 3, 2, 40},
        {R"({"id":3,"level":2})", 3, 2, 1},  // progress defaults to 1
        {R"({"id":3,"progress":0})", 3, 0, 0},
        {R"({"id":7.9,"level":-1.7,"progress":2.5})", 7, -1, 2},  // truncated toward zero
        {R"({"id":1e30})", 2147483647, 0, 1},                     // saturates, no overflow
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const AchievementModel a{net::JSON(c.json)};
        EXPECT_EQ(a, (AchievementModel{c.id, c.level, c.progress}));
    }
    // The id alone has no default. A missing id and an id given as a string are both refused, even
    // when the string holds digits.
    EXPECT_THROW((void)AchievementModel{net::JSON(R"({"level":1})")}, std::invalid_argument);
    EXPECT_THROW((void)AchievementModel{net::JSON(R"({"id":"5"})")}, std::invalid_argument);
}

TEST(PendingAchievementsModel, AddQueryAndTake) {
    PendingAchievementsModel model;
    EXPECT_FALSE(model.HasPendingAchievements(GameTypes::Snooker));
    // Reading a game that never had a list throws, so callers need to ask HasPendingAchievements
    // first.
    EXPECT_THROW(model.GetPendingAchievements(GameTypes::Snooker, false), std::out_of_range);

    model.Add(GameTypes::Snooker, {1, 0, 1});
    model.Add(GameTypes::Snooker, {2, 1, 5});
    EXPECT_TRUE(model.HasPendingAchievements(GameTypes::Snooker));
    EXPECT_FALSE(model.HasPendingAchievements(GameTypes::Billiard8));

    // Written through the returned reference; had it been a copy, the size checked below would be
    // 2 and not 3.
    model.GetPendingAchievements(GameTypes::Snooker).push_back({3, 0, 1});  // the list itself
    // Passing true empties the model's list as it is read. The result is held by value, so the
    // three entries outlive that.
    const auto taken = model.GetPendingAchievements(GameTypes::Snooker, true);
    EXPECT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[1], (AchievementModel{2, 1, 5}));
    EXPECT_FALSE(model.HasPendingAchievements(GameTypes::Snooker));
    // Taking leaves an empty list behind rather than removing it, so this read returns an empty
    // list where the one at the top threw.
    EXPECT_TRUE(model.GetPendingAchievements(GameTypes::Snooker, false).empty());
}

TEST(PendingAchievementsModel, RemoveByGameOrAll) {
    PendingAchievementsModel model;
    model.Add(GameTypes::Snooker, {1, 0, 1});
    model.Add(GameTypes::Billiard8, {2, 0, 1});

    model.Remove(GameTypes::Billiard9);  // no list: nothing changes, none is created
    // This counts lists, not achievements; an entry created by mistake for nine-ball would make it
    // 3.
    EXPECT_EQ(model.pendingAchievements.size(), 2u);

    model.Remove(GameTypes::Snooker);
    EXPECT_FALSE(model.HasPendingAchievements(GameTypes::Snooker));
    EXPECT_TRUE(model.HasPendingAchievements(GameTypes::Billiard8));

    // Without an argument every game's list goes, and the map itself ends up empty.
    model.Remove();
    EXPECT_TRUE(model.pendingAchievements.empty());
}

TEST(PlayerFriendsModel, CleanUpEmptiesBothMaps) {
    PlayerFriendsModel model;
    auto friendModel = std::make_shared<FriendSocialModel>();
    friendModel->ID = 5;
    // One friend object sits in both maps, under a text key here and under its numeric id below,
    // so each map has to be cleared on its own.
    model.NotPlayingFriends["fb-5"] = friendModel;
    model.PlayingFriends[5] = friendModel;
    model.CleanUpModel();
    EXPECT_TRUE(model.NotPlayingFriends.empty());
    EXPECT_TRUE(model.PlayingFriends.empty());
}

}  // namespace
}  // namespace baize::core
