#pragma once

#include <memory>

#include "session/handlers/CueReplyCommand.h"

namespace baize::core {
class BoughtCueUpdatedSignal;
}

namespace baize::session {

// The "buy_cue" reply; runs before the cue-bought window and the purchase analytics, which
// then see the refreshed models.
class OnBuyCueMessageCommand : public CueReplyCommand {
public:
    void Inject(inject::Injector& injector);

    std::shared_ptr<core::BoughtCueUpdatedSignal> BoughtCueUpdated;

protected:
    const char* Name() const override { return "OnBuyCueMessageCommand"; }
    const char* ErrorLine() const override { return "OnBuyCueMessageCommand ERROR!"; }
    void DispatchCues(std::shared_ptr<shop::ActiveCuesVO> cues) override;
};

}  // namespace baize::session
