/*
 * Resolves the signal for a bought cue and moves the cue list it is handed into that signal's
 * dispatch.
 */
#include "session/handlers/OnBuyCueMessageCommand.h"

#include "core/signals/ShopSignals.h"
#include "inject/Injector.h"

namespace baize::session {

void OnBuyCueMessageCommand::Inject(inject::Injector& injector) {
    InjectCommon(injector);
    BoughtCueUpdated = injector.Get<core::BoughtCueUpdatedSignal>();
}

void OnBuyCueMessageCommand::DispatchCues(std::shared_ptr<shop::ActiveCuesVO> cues) {
    BoughtCueUpdated->Dispatch(std::move(cues));
}

}  // namespace baize::session
