/*
 * Copies three numbers from the root of the configuration into the bonus model, where
 * ShowConversionAwardWindowCommand later looks up the gold prize.
 */
#include "lobby/ParseBonusInfoCommand.h"

#include <nlohmann/json.hpp>

#include "core/models/BonusConfigModel.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "lobby/ConfigDocument.h"

namespace baize::lobby {

void ParseBonusInfoCommand::Inject(inject::Injector& injector) {
    BonusConfigModel = injector.Get<core::BonusConfigModel>();
}

void ParseBonusInfoCommand::Execute() {
    try {
        const auto& root = config::Root(JsonData);
        BonusConfigModel->CoinsBonusDelay =
            config::IntegerField<std::int64_t>(root, "coins_bonus_delay", "");
        BonusConfigModel->CoinsBonusAmount =
            config::IntegerField<int>(root, "coins_bonus_value", "");
        // Read last, so a bad value in either coins field leaves the prize as the model held it; a
        // prize of 0 or less means no award window.
        BonusConfigModel->MobileMigrationGoldPrize =
            config::IntegerField<int>(root, "mobile_migration_gold_prize", "");
    } catch (const ConfigDocumentError& e) {
        engine::Log::Error("ParseBonusInfoCommand: ", e.what());
    }
}

}  // namespace baize::lobby
