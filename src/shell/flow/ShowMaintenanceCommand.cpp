/*
 * Opens the maintenance window with its countdown already set. MaintenanceCountdown reads the wait
 * from the reply, the template supplies the window, and its MaintenanceWaitingController receives
 * the wait and the end action before the window is dispatched for display.
 */
#include "shell/flow/ShowMaintenanceCommand.h"

#include "common/spawn/SceneObjectHelper.h"
#include "core/signals/WindowSignals.h"
#include "engine/log/Log.h"
#include "engine/template/TemplateRegistry.h"
#include "inject/Injector.h"
#include "net/json/JSON.h"
#include "shell/flow/FlowTemplates.h"
#include "shell/flow/MaintenanceReply.h"
#include "shell/flow/MaintenanceWaitingController.h"
#include "shell/windows/WindowContentVO.h"

namespace baize::shell {

void ShowMaintenanceCommand::Inject(inject::Injector& injector) {
    Injector = injector.Get<inject::Injector>();
    ShowWindowSignal = injector.Get<core::ShowWindowSignal>();
    Templates = injector.Get<engine::TemplateRegistry>();
}

void ShowMaintenanceCommand::Execute() {
    float seconds = kFallbackSeconds;
    // A null reply also ends in the fallback. A wait of zero or less is passed on unchanged, and
    // the controller then runs the end action at its first update.
    if (const auto countdown = MaintenanceCountdown(jsonData.get())) {
        seconds = *countdown;
    } else {
        engine::Log::Error("Maintanance parse error");
    }
    const engine::ObjectTemplate* window = Templates->Find(FlowTemplates::kCheckMaintenance);
    if (!window) {
        engine::Log::Error("template not found: ", FlowTemplates::kCheckMaintenance);
        return;
    }
    engine::SceneObject& object =
        common::SceneObjectHelper::InstantiateWithSubTemplates(*window, *Injector);
    if (auto* clock = object.GetComponentInChildren<MaintenanceWaitingController>(true)) {
        // Must precede the dispatch, so that the window is not shown with an unset clock.
        clock->SetLeftTime(seconds, OnLeftTime);
    } else {
        engine::Log::Error(FlowTemplates::kCheckMaintenance, " has no countdown");
    }
    ShowWindowSignal->Dispatch(std::make_shared<WindowContentVO>(object, true, Window::NONE, true));
}

}  // namespace baize::shell
