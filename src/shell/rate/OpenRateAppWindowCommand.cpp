/*
 * Opens the rate window by handing the template registry, the injector, the show signal and the
 * template's name to OpenTemplateWindow; Inject must have fetched the first three before Execute
 * uses them.
 */
#include "shell/rate/OpenRateAppWindowCommand.h"

#include "core/signals/WindowSignals.h"
#include "engine/template/TemplateRegistry.h"
#include "inject/Injector.h"
#include "shell/windows/TemplateWindowOpener.h"

namespace baize::shell {

void OpenRateAppWindowCommand::Inject(inject::Injector& injector) {
    Injector = injector.Get<inject::Injector>();
    ShowWindowSignal = injector.Get<core::ShowWindowSignal>();
    Templates = injector.Get<engine::TemplateRegistry>();
}

void OpenRateAppWindowCommand::Execute() {
    OpenTemplateWindow(*Templates, *Injector, *ShowWindowSignal, kTemplate);
}

}  // namespace baize::shell
