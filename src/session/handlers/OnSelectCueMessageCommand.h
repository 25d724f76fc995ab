/*
 * Specialises CueReplyCommand for a cue selection with its own name, error line and signal.
 */
#pragma once

#include <memory>

#include "session/handlers/CueReplyCommand.h"

namespace baize::core {
class SelectedCueUpdatedSignal;
}

namespace baize::session {

// The "select_cue" reply.
class OnSelectCueMessageCommand : public CueReplyCommand {
public:
    // Has to run before DispatchCues, which uses SelectedCueUpdated without a null test.
    void Inject(inject::Injector& injector);

    std::shared_ptr<core::SelectedCueUpdatedSignal> SelectedCueUpdated;

protected:
    const char* Name() const override { return "OnSelectCueMessageCommand"; }
    const char* ErrorLine() const override { return "OnSelectCue ERROR!"; }
    void DispatchCues(std::shared_ptr<shop::ActiveCuesVO> cues) override;
};

}  // namespace baize::session
