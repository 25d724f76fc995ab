/*
 * Validates the prize in the push and stores it, with the flag that offers the bonus, in the
 * player's extras; a rejected message changes neither.
 */
#include "session/handlers/OnWarmupBonusGrantedCommand.h"

#include <nlohmann/json.hpp>

#include "core/models/ExtrasModel.h"
#include "core/models/JsonNumber.h"
#include "core/models/PlayerGamestateModel.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"

namespace baize::session {

void OnWarmupBonusGrantedCommand::Inject(inject::Injector& injector) {
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
}

void OnWarmupBonusGrantedCommand::Execute() {
    // With exceptions off, bad text yields a discarded value, which the object test rejects along
    // with arrays and plain values.
    const auto push = nlohmann::json::parse(Message, nullptr, /*allow_exceptions=*/false);
    if (!push.is_object()) {
        engine::Log::Warning("OnWarmupBonusGrantedCommand: the message is not a JSON object");
        return;
    }
    const auto prize = push.find("first_match_prize");
    if (prize == push.end() || !prize->is_number()) {
        engine::Log::Warning("OnWarmupBonusGrantedCommand: \"first_match_prize\" is ",
                             prize == push.end() ? "missing" : "not a number");
        return;
    }
    auto& extras = PlayerGamestateModel->ExtrasModel();
    extras.ShouldShowWarmupBonus = true;
    // Reading as a double accepts whole and fractional numbers alike before the reduction to int.
    extras.FirstMatchPrize = core::TruncateNumber<int>(prize->get<double>());
}

}  // namespace baize::session
