/*
 * Turns one step of a tournament into a status event, priced from the configuration of the cup
 * being played. Execute finds the cup by the current game and the table by the current stake, and
 * sends nothing when either is missing. SetPayload has to come before Execute, otherwise the
 * default Signed_In is reported.
 */
#include "shell/analytics/TournamentProgressCommand.h"

#include "core/models/ConfigModel.h"
#include "core/models/TableConnectionModel.h"
#include "core/state/AppStateModel.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "shell/analytics/AnalyticsEvents.h"

namespace baize::shell {

using core::TournamentProgress;

void TournamentProgressCommand::Inject(inject::Injector& injector) {
    AnalyticsCommand::Inject(injector);
    AppStateModel = injector.Get<core::AppStateModel>();
    ConfigModel = injector.Get<core::ConfigModel>();
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
}

void TournamentProgressCommand::Execute() {
    const auto& game = AppStateModel->CurrentGame();
    if (!game) {
        return;
    }
    const auto cup = ConfigModel->CupConfigs.find(*game);
    // Points into the configuration map without copying. It stays null for a missing cup and for a
    // missing stake, so one check below covers both.
    const core::TableConfigData* table = nullptr;
    if (cup != ConfigModel->CupConfigs.end()) {
        const auto stake = cup->second.TableConfigs.find(AppStateModel->CurrentStake());
        if (stake != cup->second.TableConfigs.end()) {
            table = &stake->second;
        }
    }
    if (table == nullptr) {
        engine::Log::Error("TournamentProgressCommand: no cup stake ",
                           AppStateModel->CurrentStake(), " for the current game; nothing sent");
        return;
    }
    constexpr int kShown = core::ConfigModel::COINS_TO_GAMECHIPS_MULTIPLIER;
    int roundReached = 0;
    int won = 0;
    // Eliminated reports its round with a prize of 0, Won fills in both, and other steps send 0
    // for each.
    if (Progress == TournamentProgress::Eliminated || Progress == TournamentProgress::Won) {
        roundReached = TableConnectionModel->TournamentRound;
    }
    if (Progress == TournamentProgress::Won) {
        won = table->Prize * kShown;
    }
    Send(AnalyticsEvents->PrepareTournamentStatusEvent(Progress, table->Cost * kShown, *game,
                                                       roundReached, won));
}

}  // namespace baize::shell
