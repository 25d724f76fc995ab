/*
 * Handles the reply to the social-login award: checks its status, passes the parsed reply on to
 * refresh the player, then sends the bonus record with the configured prize.
 */
#include "shell/analytics/FacebookAwardBonusCollectedCommand.h"

#include "core/models/BonusConfigModel.h"
#include "core/signals/ParsedResultSignals.h"
#include "inject/Injector.h"
#include "net/json/JSON.h"
#include "shell/analytics/AnalyticsEvents.h"

namespace baize::shell {

void FacebookAwardBonusCollectedCommand::Inject(inject::Injector& injector) {
    AnalyticsCommand::Inject(injector);
    BonusConfigModel = injector.Get<core::BonusConfigModel>();
    ParsePlayerInfoSignal = injector.Get<core::ParsePlayerInfoSignal>();
}

void FacebookAwardBonusCollectedCommand::Execute() {
    auto reply = std::make_shared<const net::JSON>(Reply);
    const net::JSON* status = reply->GetField("status");
    // The order matters: a missing field, then a non-text one, is ruled out before str is
    // compared.
    if (status == nullptr || !status->IsString() || status->str != "Ok") {
        return;
    }
    // Dispatched before the record is built, because its common fields are read from the models at
    // that moment.
    ParsePlayerInfoSignal->Dispatch(reply);
    Send(AnalyticsEvents->PrepareBonusStatusEvent(BonusTypes::First_Fb_Login, CurrencyTypes::Gold,
                                                  BonusConfigModel->MobileMigrationGoldPrize));
}

}  // namespace baize::shell
