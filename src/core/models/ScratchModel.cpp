/*
 * Tracks one scratch card from deal to award and announces its first stroke.
 */
#include "core/models/ScratchModel.h"

#include "core/models/PlayerGamestateModel.h"
#include "core/signals/RewardSignals.h"
#include "inject/Injector.h"

namespace baize::core {

void ScratchModel::Inject(inject::Injector& injector) {
    BegunScrachingSignal = injector.Get<BegunScratchingScratchcardSignal>();
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
}

void ScratchModel::SetBegunScratching(bool value) {
    // Only the step from false to true dispatches, and a listener that reads BegunScratching
    // meanwhile still sees false.
    if (value && !begunScratching && BegunScrachingSignal) {
        BegunScrachingSignal->Dispatch();
    }
    begunScratching = value;
}

bool ScratchModel::CanScratch() const {
    return HasScratch() && PlayerGamestateModel &&
           PlayerGamestateModel->PlayerInventoryModel().ScratchCards.Value() > 0;
}

void ScratchModel::Reset() {
    // Listeners of the reward run here, while the saved card and the flags below still hold their
    // old values. The prize table and its version are kept.
    CurrentReward.SetValue(std::nullopt);
    SavedScratch.reset();
    begunScratching = false;
    ChargeScratchRequested = false;
    ScratchCharged = false;
    AwardScratchRequested = false;
    ScratchAwarded = false;
}

}  // namespace baize::core
