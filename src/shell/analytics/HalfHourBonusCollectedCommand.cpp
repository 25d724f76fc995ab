/*
 * Reports the collected free-coins bonus. The reply merely decides whether a record is sent; the
 * amount comes from the bonus configuration.
 */
#include "shell/analytics/HalfHourBonusCollectedCommand.h"

#include "core/models/BonusConfigModel.h"
#include "core/models/ConfigModel.h"
#include "inject/Injector.h"
#include "net/json/JSON.h"
#include "shell/analytics/AnalyticsEvents.h"

namespace baize::shell {

void HalfHourBonusCollectedCommand::Inject(inject::Injector& injector) {
    AnalyticsCommand::Inject(injector);
    BonusConfigModel = injector.Get<core::BonusConfigModel>();
}

void HalfHourBonusCollectedCommand::Execute() {
    const net::JSON reply(Reply);
    // The presence of the field is enough here; its value is not looked at.
    if (!reply.HasField("status")) {
        return;
    }
    // Ten per server unit in every build, the web portal's included.
    const int amount =
        BonusConfigModel->CoinsBonusAmount * core::ConfigModel::COINS_TO_GAMECHIPS_MULTIPLIER;
    // With a CoinsBonusAmount of 50 the record carries 500.
    Send(AnalyticsEvents->PrepareBonusStatusEvent(BonusTypes::Half_Hour, CurrencyTypes::Coins,
                                                  amount));
}

}  // namespace baize::shell
