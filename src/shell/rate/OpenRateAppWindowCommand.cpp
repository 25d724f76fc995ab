#include "shell/rate/OpenRateAppWindowCommand.h"

#include "common/spawn/SceneObjectHelper.h"
#include "core/signals/WindowSignals.h"
#include "engine/log/Log.h"
#include "engine/template/TemplateRegistry.h"
#include "inject/Injector.h"
#include "shell/windows/WindowContentVO.h"

namespace baize::shell {

void OpenRateAppWindowCommand::Inject(inject::Injector& injector) {
    Injector = injector.Get<inject::Injector>();
    ShowWindowSignal = injector.Get<core::ShowWindowSignal>();
    Templates = injector.Get<engine::TemplateRegistry>();
}

void OpenRateAppWindowCommand::Execute() {
    const engine::ObjectTemplate* window = Templates->Find(kTemplate);
    if (!window) {
        engine::Log::Error("template not found: ", kTemplate);
        return;
    }
    engine::SceneObject& object =
        common::SceneObjectHelper::InstantiateWithSubTemplates(*window, *Injector);
    ShowWindowSignal->Dispatch(
        std::make_shared<WindowContentVO>(object, true, Window::OTHER, true));
}

}  // namespace baize::shell
