/*
 * Sets up the settings panel's context with its own command binder and the mapping from panel to
 * mediator.
 */
#include "shell/settings/SettingsContext.h"

#include "inject/MediationBinder.h"
#include "inject/SignalCommandBinder.h"
#include "shell/settings/SettingsPanel.h"
#include "shell/settings/SettingsPanelMediator.h"

namespace baize::shell {

SettingsContext::SettingsContext(inject::ContextView& view)
    : inject::Context(&view), mediation_(std::make_shared<inject::MediationBinder>()) {
    // mediation_ is created in the initializer list, before this call, because MapBindings
    // dereferences it.
    Start();
}

void SettingsContext::AddCoreComponents() {
    inject::Context::AddCoreComponents();
    auto& injector = GetInjector();
    // The binding made by the base is removed first, so that SignalCommandBinder takes its place.
    injector.Unbind<inject::ICommandBinder>();
    injector.BindSingleton<inject::ICommandBinder, inject::SignalCommandBinder>(
        inject::Scope::Local);
}

void SettingsContext::MapBindings() {
    GetInjector().BindValue<inject::MediationBinder>(mediation_, inject::Scope::Local);
    mediation_->Map<SettingsPanel, SettingsPanelMediator>();
}

}  // namespace baize::shell
