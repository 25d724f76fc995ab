/*
 * Copies the requested on or off setting into the model that AndroidBackButtonCommand consults
 * before it acts on a press.
 */
#include "shell/back/SetAndroidBackButtonStateCommand.h"

#include "core/models/AndroidBackButtonStateModel.h"
#include "core/signals/SignalVOs.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"

namespace baize::shell {

void SetAndroidBackButtonStateCommand::Inject(inject::Injector& injector) {
    AndroidBackButtonStateModel = injector.Get<core::AndroidBackButtonStateModel>();
}

void SetAndroidBackButtonStateCommand::Execute() {
    // The payload is a pointer and starts out null. In that case the model keeps its previous
    // setting.
    if (!State) {
        engine::Log::Error("SetAndroidBackButtonStateCommand: no back-key state was sent");
        return;
    }
    AndroidBackButtonStateModel->SetIsActive(State->interactable);
}

}  // namespace baize::shell
