/*
 * Takes over the result of a coin bonus claim from the server's JSON reply. Execute first reads
 * and checks every value it needs into locals and only then writes the models, so a bad reply
 * changes nothing. The two timestamps are stored for each valid reply, while the balance and the
 * claimed signal depend on a "status" field and on not running in the web portal.
 */
#include "session/handlers/OnBonusCoinsClaimedCommand.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "core/models/JsonNumber.h"
#include "core/models/PlayerGameplayModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/PlayerInventoryModel.h"
#include "core/models/ServerTimeModel.h"
#include "core/models/WebGLIntegrationModel.h"
#include "core/signals/RewardSignals.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"

namespace baize::session {

namespace {

// Looks up the key in the given object; the path serves only the error text, so a nested field is
// reported with its parent. Integers and fractions are both accepted, and going through double
// keeps whole numbers exact up to 2^53.
std::int64_t Number(const nlohmann::json& parent, const char* key, const std::string& path) {
    const auto it = parent.find(key);
    if (it == parent.end()) {
        throw std::invalid_argument("\"" + path + "\" is missing");
    }
    if (!it->is_number()) {
        throw std::invalid_argument("\"" + path + "\" is not a number");
    }
    return core::TruncateNumber<std::int64_t>(it->get<double>());
}

}  // namespace

void OnBonusCoinsClaimedCommand::Inject(inject::Injector& injector) {
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    ServerTimeModel = injector.Get<core::ServerTimeModel>();
    bonusClaimedSignal = injector.Get<core::GamechipsBonusClaimedSignal>();
}

void OnBonusCoinsClaimedCommand::Execute() {
    // With exceptions off, malformed text yields a discarded value, which the object check below
    // rejects.
    const auto reply = nlohmann::json::parse(message, nullptr, /*allow_exceptions=*/false);
    std::int64_t bonusTimestamp = 0;
    std::int64_t serverTimestamp = 0;
    std::int64_t coins = 0;
    bool claimed = false;
    try {
        if (!reply.is_object()) {
            throw std::invalid_argument("the message is not a JSON object");
        }
        const auto info = reply.find("player_info");
        if (info == reply.end() || !info->is_object()) {
            throw std::invalid_argument(info == reply.end() ? "\"player_info\" is missing"
                                                            : "\"player_info\" is not an object");
        }
        bonusTimestamp = Number(*info, "last_coins_bonus_awarded_timestamp",
                                "player_info.last_coins_bonus_awarded_timestamp");
        serverTimestamp = Number(reply, "server_timestamp", "server_timestamp");
        // In the web portal the balance comes from the host page.
        claimed = reply.contains("status") && !core::WebGLIntegrationModel::IsZentrig.Value();
        if (claimed) {
            // Required only for a claim: a reply without "status" may omit the coins and still
            // updates both timestamps.
            coins = Number(*info, "coins", "player_info.coins");
        }
    } catch (const std::invalid_argument& e) {
        engine::Log::Warning("OnBonusCoinsClaimedCommand: ", e.what());
        return;
    }
    PlayerGamestateModel->PlayerGameplayModel().LastCoinsBonusTimestamp = bonusTimestamp;
    ServerTimeModel->SetTimestamp(serverTimestamp);
    if (claimed) {
        // The balance is set before the signal, so listeners already read the new amount.
        PlayerGamestateModel->PlayerInventoryModel().Gamechips.SetValue(coins);
        bonusClaimedSignal->Dispatch();
    }
}

}  // namespace baize::session
