/*
 * Checks the scratch card and daily bonus models against a real injector and server clock instead
 * of mocks. The scratch fixture binds the signals and models that ScratchModel is built with, then
 * listens for the signal that a card has been started. The daily bonus tests replace the local
 * clock, which is shared by the whole process, so it has to be put back afterwards. Reward lookup
 * is tested on a model built directly, without an injector.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/models/BonusConfigModel.h"
#include "core/models/DailyBonusModel.h"
#include "core/models/InventorySignals.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/ScratchModel.h"
#include "core/models/ServerTimeModel.h"
#include "core/signals/RewardSignals.h"
#include "inject/Injector.h"

namespace baize::core {
namespace {

using rewards::DailyBonusDay;
using rewards::DailyBonusDayType;
using rewards::DailyBonusReward;
using rewards::DailyBonusRewardItemType;
using rewards::DailyBonusRewardTypes;

class ScratchModelTest : public ::testing::Test {
protected:
    ScratchModelTest() {
        injector->BindSingleton<BegunScratchingScratchcardSignal>();
        injector->BindSingleton<GamechipsCountChangedSignal>();
        injector->BindSingleton<GoldCountChangedSignal>();
        injector->BindSingleton<ScratchCardsCountChangedSignal>();
        injector->BindSingleton<PowerUpsCountChangedSignal>();
        injector->BindValue<ServerTimeModel>(std::make_shared<ServerTimeModel>());
        injector->BindValue<BonusConfigModel>(std::make_shared<BonusConfigModel>());
        injector->BindSingleton<PlayerGamestateModel>();
        injector->BindSingleton<ScratchModel>();
        model = injector->Get<ScratchModel>();
        // The listener reads the model from inside the dispatch, which shows whether the signal
        // goes out before or after the flag is stored.
        connection = injector->Get<BegunScratchingScratchcardSignal>()->AddListener([this] {
            ++begun;
            flagWhenAnnounced = model->BegunScratching();
        });
    }

    // Members are destroyed in reverse order, so the connection goes before the model and injector
    // it depends on.
    std::shared_ptr<inject::Injector> injector = inject::Injector::CreateRoot();
    std::shared_ptr<ScratchModel> model;
    engine::Connection connection;
    int begun = 0;
    // Starts true so that the check for false passes only if the listener really ran and saw the
    // flag still unset.
    bool flagWhenAnnounced = true;
};

TEST_F(ScratchModelTest, TheFirstStrokeOfACardIsAnnouncedOnceBeforeTheFlagIsStored) {
    model->SetBegunScratching(true);
    EXPECT_EQ(begun, 1);
    EXPECT_FALSE(flagWhenAnnounced);
    EXPECT_TRUE(model->BegunScratching());
    model->SetBegunScratching(true);
    // Clearing the flag announces nothing but rearms it, so the next stroke counts as a new card
    // and brings the count to 2.
    model->SetBegunScratching(false);
    EXPECT_EQ(begun, 1);
    EXPECT_FALSE(model->BegunScratching());
    model->SetBegunScratching(true);
    EXPECT_EQ(begun, 2);
}

TEST_F(ScratchModelTest, ACardCanBeScratchedOnlyWhenDealtAndPaidForAndResetForgetsIt) {
    auto& inventory = injector->Get<PlayerGamestateModel>()->PlayerInventoryModel();
    EXPECT_FALSE(model->HasScratch());
    model->CurrentReward.SetValue(0);
    EXPECT_TRUE(model->HasScratch()) << "symbol 0 is a prize";
    EXPECT_FALSE(model->CanScratch());
    // One card in the inventory supplies the second condition: a dealt reward alone gives
    // HasScratch but not CanScratch.
    inventory.ScratchCards.SetValue(1);
    EXPECT_TRUE(model->CanScratch());

    model->SavedScratch = std::vector<int>{0, 1, 0, 2, 0};
    model->SetBegunScratching(true);
    model->ChargeScratchRequested = model->ScratchCharged = true;
    model->AwardScratchRequested = model->ScratchAwarded = true;
    int changes = 0;
    // Subscribed after the reward was set, so the count of 1 comes from Reset alone.
    auto watch = model->CurrentReward.ValueChanged.Subscribe([&] { ++changes; });
    model->Reset();
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(model->HasScratch());
    EXPECT_FALSE(model->SavedScratch.has_value());
    EXPECT_FALSE(model->BegunScratching() || model->ChargeScratchRequested ||
                 model->ScratchCharged || model->AwardScratchRequested || model->ScratchAwarded);
}

TEST(DailyBonusModel, NextBonusCountsFromTheLastAwardByTheServerClock) {
    // Set before the models are built, because DailyBonusModel takes its local timestamp of 5000
    // during construction.
    ServerTimeModel::SetLocalClock([] { return 5000; });
    auto injector = inject::Injector::CreateRoot();
    injector->BindValue<ServerTimeModel>(std::make_shared<ServerTimeModel>());
    injector->BindSingleton<DailyBonusModel>();
    auto model = injector->Get<DailyBonusModel>();
    EXPECT_EQ(model->LocalLastProgressiveBonusAwardedTimestamp, 5000);
    EXPECT_EQ(model->BonusIntervalDuration, 86400);

    injector->Get<ServerTimeModel>()->SetTimestamp(100000);
    model->LastProgressiveBonusAwardedTimestamp = 90000;
    // The last award plus the interval, less server time: 90000 + 86400 - 100000 = 76400 seconds
    // left.
    EXPECT_EQ(model->CalculateNextDailyBonus(), 76400);
    model->LastProgressiveBonusAwardedTimestamp = 0;
    // With no award the same sum gives 0 + 86400 - 100000 = -13600; the result is not clamped at
    // zero.
    EXPECT_LT(model->CalculateNextDailyBonus(), 0) << "never collected: overdue";
    // The clock hook is static and would otherwise still report 5000 to later tests.
    ServerTimeModel::SetLocalClock(nullptr);
}

TEST(DailyBonusModel, TodayIsTheActiveDayOfTheWeekHeld) {
    DailyBonusModel model;
    EXPECT_THROW(model.TodayReward(), std::out_of_range);
    auto normal = std::make_shared<DailyBonusDay>(DailyBonusDayType::NORMAL);
    auto mega = std::make_shared<DailyBonusDay>(DailyBonusDayType::MEGA);
    // Indexing creates the GUARANTEED list on this day alone, so the normal day's rewards stay
    // empty.
    mega->Rewards()[DailyBonusRewardTypes::GUARANTEED].push_back(
        std::make_shared<DailyBonusReward>(500, DailyBonusRewardItemType::COINS));
    model.DailyBonusDays = {normal, mega};
    // ActiveDay counts from zero, so 1 picks the second day, mega.
    model.ActiveDay = 1;
    EXPECT_EQ(model.TodayReward(), mega);
    EXPECT_EQ(model.TodayReward()->Rewards().at(DailyBonusRewardTypes::GUARANTEED)[0]->Quantity(),
              500);
    EXPECT_TRUE(normal->Rewards().empty());
    // A negative day is reported with the same exception as an empty week.
    model.ActiveDay = -1;
    EXPECT_THROW(model.TodayReward(), std::out_of_range);
    model.ResetRewards();
    EXPECT_TRUE(model.DailyBonusDays.empty());
}

}  // namespace
}  // namespace baize::core
