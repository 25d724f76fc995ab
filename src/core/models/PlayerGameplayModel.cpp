/*
 * Works out the free-coins bonus countdown from the server clock, the stored time of the last
 * bonus and the configured delay.
 */
#include "core/models/PlayerGameplayModel.h"

#include "core/models/BonusConfigModel.h"
#include "core/models/ServerTimeModel.h"
#include "inject/Injector.h"

namespace baize::core {

void PlayerGameplayModel::Inject(inject::Injector& injector) {
    ServerTimeModel = injector.Get<core::ServerTimeModel>();
    BonusConfigModel = injector.Get<core::BonusConfigModel>();
}

std::int64_t PlayerGameplayModel::TimeSinceLastCoinBonus() const {
    const std::int64_t now = ServerTimeModel ? ServerTimeModel->Timestamp() : 0;
    return now - LastCoinsBonusTimestamp;
}

std::int64_t PlayerGameplayModel::CoinBonusTimeRemaining() const {
    // With a delay of 3600 and a last bonus 3000 seconds ago, 600 remain; after 4000 seconds the
    // result is -400, as nothing clamps it to zero.
    const std::int64_t delay = BonusConfigModel ? BonusConfigModel->CoinsBonusDelay : 0;
    return delay - TimeSinceLastCoinBonus();
}

}  // namespace baize::core
