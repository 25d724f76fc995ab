/*
 * Handles the answer to a collect request: it clears the waiting flag, checks the status, reads
 * the rewards, stamps the collect time and dispatches the rewards. The stamp and the signal come
 * only after the whole list has been read, so one malformed reward leaves both undone.
 */
#include "rewards/ParseProgressiveBonusCollectedResponse.h"

#include <vector>

#include "core/models/DailyBonusModel.h"
#include "core/models/ServerTimeModel.h"
#include "core/signals/RewardSignals.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "net/json/JSON.h"
#include "rewards/DailyBonusReply.h"
#include "session/GameDocument.h"

namespace baize::rewards {

void ParseProgressiveBonusCollectedResponse::Inject(inject::Injector& injector) {
    DailyBonusModel = injector.Get<core::DailyBonusModel>();
    ProgressiveBonusCollectedSignal = injector.Get<core::ProgressiveBonusCollectedSignal>();
}

void ParseProgressiveBonusCollectedResponse::Execute() {
    // Cleared before the reply is looked at, so a refusal or a broken text also ends the offer.
    DailyBonusModel->HasBonusToCollect = false;
    const net::JSON reply = dailybonus::ReadWholeObject(MessageParams);
    // A truncated text comes back as a null value, so it takes the same branch as a refusal.
    const net::JSON* status = reply.IsObject() ? reply.GetField("status") : nullptr;
    if (status == nullptr || !status->IsString() || status->str != SuccessStatus) {
        engine::Log::Warning("ParseProgressiveBonusCollectedResponse: the bonus was not collected");
        return;
    }
    std::vector<std::shared_ptr<IDailyBonusReward>> rewards;
    try {
        // Field wants the finished path, unlike ArrayField, which builds it from the parent's, so
        // the key is given twice.
        rewards = dailybonus::ReadRewards(
            session::doc::Field(reply, "awarded_bonuses", "awarded_bonuses"), "awarded_bonuses");
    } catch (const session::GameDocumentError& e) {
        engine::Log::Error("ParseProgressiveBonusCollectedResponse: ", e.what());
        return;
    }
    DailyBonusModel->LocalLastProgressiveBonusAwardedTimestamp =
        core::ServerTimeModel::LocalTimestamp();
    ProgressiveBonusCollectedSignal->Dispatch(rewards);
}

}  // namespace baize::rewards
