#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::engine {
class TweenManager;
}
namespace baize::inject {
class Injector;
}
namespace baize::core {
class DailyBonusModel;
class LoadDailyBonusSignal;
}  // namespace baize::core

namespace baize::rewards {

// The one pending re-check of the daily bonus: the previous one is killed; while a bonus waits
// none is started; otherwise a real-time delayed call, owned by the model, asks the server again
// when the next bonus is due. An overdue bonus is asked for on the next frame; when the answer to
// that is again an overdue refusal, the next ask waits RepeatedOverdueCheckDelay, and so on,
// until a bonus is offered or the next one is in the future.
class ScheduleDailyBonusCheckCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    // The delay of the re-check in seconds, counting overdue checks in a row on the model.
    static float NextDelay(core::DailyBonusModel& model);

    std::shared_ptr<core::DailyBonusModel> DailyBonusModel;
    std::shared_ptr<core::LoadDailyBonusSignal> LoadDailyBonusSignal;
    std::shared_ptr<engine::TweenManager> Tweens;
};

}  // namespace baize::rewards
