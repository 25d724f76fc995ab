/*
 * Connects the cue-reply handling to the selection signal: Inject resolves it after the common
 * dependencies, and DispatchCues moves the cue list into it.
 */
#include "session/handlers/OnSelectCueMessageCommand.h"

#include "core/signals/ShopSignals.h"
#include "inject/Injector.h"

namespace baize::session {

void OnSelectCueMessageCommand::Inject(inject::Injector& injector) {
    InjectCommon(injector);
    SelectedCueUpdated = injector.Get<core::SelectedCueUpdatedSignal>();
}

void OnSelectCueMessageCommand::DispatchCues(std::shared_ptr<shop::ActiveCuesVO> cues) {
    SelectedCueUpdated->Dispatch(std::move(cues));
}

}  // namespace baize::session
