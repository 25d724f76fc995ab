#include "shell/entries/TutorialEntries.h"

#include "engine/device/IDevice.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "shell/links/ExternalLinks.h"

namespace baize::shell {

void StartRulesTutorialSettings::Inject(inject::Injector& injector) {
    Device = injector.TryGet<engine::IDevice>();
}

void StartRulesTutorialSettings::OnClick() {
    const std::string page = ExternalLinks::RulesHelpPage();
    if (!Device || !ExternalLinks::IsOpenable(page)) {
        engine::Log::Error("Settings: the rules page cannot be opened");
        return;
    }
    if (!Device->OpenURL(page)) {
        engine::Log::Warning("Settings: the system did not open the rules page");
    }
}

}  // namespace baize::shell
