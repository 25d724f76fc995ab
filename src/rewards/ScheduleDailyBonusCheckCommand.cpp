/*
 * Keeps the timer for the next daily-bonus request. Execute drops the earlier tween, stops if a
 * bonus waits, and otherwise starts a delayed call with the delay from NextDelay. Both the tween
 * and the overdue counter live on the model, so they carry over from one run of the command to the
 * next.
 */
#include "rewards/ScheduleDailyBonusCheckCommand.h"

#include <exception>

#include "core/models/DailyBonusModel.h"
#include "core/signals/RewardSignals.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"

namespace baize::rewards {

void ScheduleDailyBonusCheckCommand::Inject(inject::Injector& injector) {
    DailyBonusModel = injector.Get<core::DailyBonusModel>();
    LoadDailyBonusSignal = injector.Get<core::LoadDailyBonusSignal>();
    Tweens = injector.Get<engine::TweenManager>();
}

float ScheduleDailyBonusCheckCommand::NextDelay(core::DailyBonusModel& model) {
    const std::int64_t seconds = model.CalculateNextDailyBonus();
    if (seconds > 0) {
        model.OverdueChecksInARow = 0;
        return static_cast<float>(seconds);
    }
    // Exactly 0 seconds counts as overdue too. The first overdue check raises the counter from 0
    // to 1 and gets no delay; the second raises it to 2 and gets the longer one.
    ++model.OverdueChecksInARow;
    return model.OverdueChecksInARow > 1 ? core::DailyBonusModel::RepeatedOverdueCheckDelay : 0.0f;
}

void ScheduleDailyBonusCheckCommand::Execute() {
    auto& model = *DailyBonusModel;
    // Done before the early return below, or the old call would still ask the server while a bonus
    // waits.
    if (model.ScheduledDailyBonusCheckTween) {
        model.ScheduledDailyBonusCheckTween->Kill();
        model.ScheduledDailyBonusCheckTween.reset();
    }
    if (model.HasBonusToCollect) {
        model.OverdueChecksInARow = 0;
        return;
    }
    const float delay = NextDelay(model);
    // Held weakly so the pending call does not keep the signal alive; once the signal is gone, the
    // call does nothing.
    std::weak_ptr<core::LoadDailyBonusSignal> signal = LoadDailyBonusSignal;
    model.ScheduledDailyBonusCheckTween =
        Tweens
            ->DelayedCall(
                delay,
                [signal] {
                    try {
                        if (auto load = signal.lock()) {
                            load->Dispatch();
                        }
                    } catch (const std::exception& e) {
                        engine::Log::Error("ScheduleDailyBonusCheckCommand: ", e.what());
                    }
                },
                true)
            .SetOwner(model.Watch());
}

}  // namespace baize::rewards
