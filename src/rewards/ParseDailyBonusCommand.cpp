/*
 * Copies the daily-bonus interval from the configuration document into the shared model. Both
 * SetPayload and Inject must have run before Execute.
 */
#include "rewards/ParseDailyBonusCommand.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "core/models/DailyBonusModel.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "lobby/ConfigDocument.h"

namespace baize::rewards {

namespace config = lobby::config;

void ParseDailyBonusCommand::Inject(inject::Injector& injector) {
    DailyBonusModel = injector.Get<core::DailyBonusModel>();
}

void ParseDailyBonusCommand::Execute() {
    try {
        const auto& root = config::Root(Data);
        const auto* bonus = config::Optional(root, "progressive_bonus");
        // An absent object returns with no log entry, while a ConfigDocumentError from the reads
        // is logged below.
        if (bonus == nullptr) {
            return;
        }
        config::Object(*bonus, "progressive_bonus");
        // The value is read before it is assigned, so a throw cannot leave a half-made change.
        DailyBonusModel->BonusIntervalDuration = config::IntegerField<std::int64_t>(
            *bonus, "bonus_interval_duration", "progressive_bonus");
    } catch (const lobby::ConfigDocumentError& e) {
        engine::Log::Error("ParseDailyBonusCommand: ", e.what());
    }
}

}  // namespace baize::rewards
