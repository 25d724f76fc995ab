#pragma once

#include <memory>
#include <string>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class DailyBonusModel;
class DailyBonusReadySignal;
class ScheduleDailyBonusCheckSignal;
}  // namespace baize::core

namespace baize::rewards {

// A "get_progressive_bonus" reply into the daily-bonus model: whether a bonus waits, then, when
// the reply carries the week, today, the week's days and the last award, and the re-check.
// A reply that is not an object changes nothing. A reply without the week, with a malformed
// part or with a today outside the week has no data to show and schedules nothing; only its
// "error" key is kept.
class OnGetProgressiveBonusCommand : public inject::Command {
public:
    void SetPayload(const std::string& text) { MessageParams = text; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::string MessageParams;
    std::shared_ptr<core::DailyBonusModel> DailyBonusModel;
    std::shared_ptr<core::ScheduleDailyBonusCheckSignal> ScheduleDailyBonusCheckSignal;
    std::shared_ptr<core::DailyBonusReadySignal> DailyBonusReadySignal;
};

}  // namespace baize::rewards
