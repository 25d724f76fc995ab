/*
 * Keeps the three services that opening a window needs and hands them to OpenTemplateWindow with
 * the stored name. Execute dereferences them unchecked, so Inject must have run first. Its result
 * is ignored.
 */
#include "shell/windows/OpenTemplateWindowCommand.h"

#include "core/signals/WindowSignals.h"
#include "engine/template/TemplateRegistry.h"
#include "inject/Injector.h"
#include "shell/windows/TemplateWindowOpener.h"

namespace baize::shell {

void OpenTemplateWindowCommand::Inject(inject::Injector& injector) {
    Injector = injector.Get<inject::Injector>();
    ShowWindowSignal = injector.Get<core::ShowWindowSignal>();
    Templates = injector.Get<engine::TemplateRegistry>();
}

void OpenTemplateWindowCommand::Execute() {
    OpenTemplateWindow(*Templates, *Injector, *ShowWindowSignal, templateName_);
}

}  // namespace baize::shell
