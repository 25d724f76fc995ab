/*
 * Turns the server's daily-bonus reply into model state. Execute first settles whether a bonus
 * waits, then reads the week into locals and moves it to the model once every part has been read.
 * Last come the dispatches: the re-check signal, then the ready signal if a bonus waits. The model
 * is filled before either of them, so listeners find the new state there.
 */
#include "rewards/OnGetProgressiveBonusCommand.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "core/models/DailyBonusModel.h"
#include "core/signals/RewardSignals.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "net/json/JSON.h"
#include "rewards/DailyBonusReply.h"
#include "session/GameDocument.h"

namespace baize::rewards {

namespace doc = session::doc;

void OnGetProgressiveBonusCommand::Inject(inject::Injector& injector) {
    DailyBonusModel = injector.Get<core::DailyBonusModel>();
    ScheduleDailyBonusCheckSignal = injector.Get<core::ScheduleDailyBonusCheckSignal>();
    DailyBonusReadySignal = injector.Get<core::DailyBonusReadySignal>();
}

void OnGetProgressiveBonusCommand::Execute() {
    // The JSON class reads what it can of a broken text; a truncated reply would lose its
    // "error" and offer a bonus nobody granted, so only a whole JSON object is read.
    const net::JSON reply = dailybonus::ReadWholeObject(MessageParams);
    if (reply.type != net::JSON::Type::OBJECT) {
        engine::Log::Error("OnGetProgressiveBonusCommand: the reply is not a JSON object");
        return;
    }
    auto& model = *DailyBonusModel;
    // The presence of the key decides, not its value. This is set before the week is looked at, so
    // it holds even when the rest of the reply is unusable.
    model.HasBonusToCollect = !reply.HasField("error");
    if (model.HasBonusToCollect) {
        // An offered bonus ends the run of overdue answers that
        // ScheduleDailyBonusCheckCommand::NextDelay counts to space out its requests.
        model.OverdueChecksInARow = 0;
    }
    if (!reply.HasField("active_day") || !reply.HasField("active_week") ||
        !reply.HasField("progressive_bonus")) {
        model.HasDataToShow = false;
        return;
    }

    // Held in locals until the whole week has been read: if a reader throws half way, the model
    // keeps its earlier days, today and award time instead of a mix of two replies.
    std::int32_t activeDay = 0;
    std::int32_t activeWeek = 0;
    std::vector<std::shared_ptr<IDailyBonusDay>> days;
    std::optional<std::int64_t> lastAward;
    try {
        activeDay = doc::IntegerField<std::int32_t>(reply, "active_day", "");
        activeWeek = doc::IntegerField<std::int32_t>(reply, "active_week", "");
        const net::JSON& week = doc::ArrayField(reply, "progressive_bonus", "");
        days.reserve(week.list.size());
        for (std::size_t i = 0; i < week.list.size(); ++i) {
            days.push_back(
                dailybonus::ReadDay(week.list[i], "progressive_bonus[" + std::to_string(i) + "]"));
        }
        if (reply.HasField("last_progressive_bonus_awarded_timestamp")) {
            lastAward = doc::IntegerField<std::int64_t>(
                reply, "last_progressive_bonus_awarded_timestamp", "");
        }
    } catch (const session::GameDocumentError& e) {
        engine::Log::Error("OnGetProgressiveBonusCommand: ", e.what());
        model.HasDataToShow = false;
        return;
    }

    model.ActiveDay = activeDay;
    model.ActiveWeek = activeWeek;
    // The days of this reply replace those held before.
    model.DailyBonusDays = std::move(days);
    // The award time is optional; a reply without it leaves the model's earlier one.
    if (lastAward) {
        model.LastProgressiveBonusAwardedTimestamp = *lastAward;
    }
    // With seven days held, 0 to 6 pass and 7 fails; an empty week fails for every day. The new
    // days are already in the model by now, so the flag has to tell readers not to use them.
    if (activeDay < 0 || static_cast<std::size_t>(activeDay) >= model.DailyBonusDays.size()) {
        // Today must be a day of the week held, or the screens would read past its end.
        engine::Log::Error("OnGetProgressiveBonusCommand: active day ", activeDay,
                           " is not a day of the ", model.DailyBonusDays.size(), "-day week");
        model.HasDataToShow = false;
        return;
    }
    model.HasDataToShow = true;
    ScheduleDailyBonusCheckSignal->Dispatch();
    if (model.HasBonusToCollect) {
        DailyBonusReadySignal->Dispatch();
    }
}

}  // namespace baize::rewards
