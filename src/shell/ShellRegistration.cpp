#include "shell/ShellRegistration.h"

#include "core/root/RootBindingExtensions.h"
#include "core/root/RootContext.h"
#include "core/signals/WindowSignals.h"
#include "inject/ICommandBinder.h"
#include "inject/Injector.h"
#include "shell/analytics/AnalyticsBindings.h"
#include "shell/dialogs/DialogTemplates.h"
#include "shell/localization/FontFallbackService.h"
#include "shell/localization/VocabularyService.h"
#include "shell/localnotifications/LocalNotificationBindings.h"
#include "shell/windows/CloseAllWindowsCommand.h"
#include "shell/windows/CloseTopWindowCommand.h"
#include "shell/windows/CloseWindowCommand.h"
#include "shell/windows/ShowWindowCommand.h"
#include "shell/windows/WindowAnimationModel.h"
#include "shell/windows/WindowManagerModel.h"

namespace baize::shell {

using core::RootBindingStep;
using inject::Scope;

void ShellRegistration::Register(engine::TemplateRegistry& templates,
                                 core::RootBindingExtensions& extensions) {
    DialogTemplates::Register(templates);
    extensions.Add(RootBindingStep::Models,
                   [](core::RootContext& root) { BindModels(root.GetInjector()); });
    extensions.Add(RootBindingStep::Services,
                   [](core::RootContext& root) { BindServices(root.GetInjector()); });
    extensions.Add(RootBindingStep::Signals,
                   [](core::RootContext& root) { BindSignals(root.GetInjector()); });
    extensions.Add(RootBindingStep::Commands,
                   [](core::RootContext& root) { MapCommands(root.GetCommandBinder()); });
    extensions.Add(RootBindingStep::LogicCommands,
                   [](core::RootContext& root) { BindLogicCommands(root.GetCommandBinder()); });
}

void ShellRegistration::BindModels(inject::Injector& injector) {
    injector.BindSingleton<WindowAnimationModel>(Scope::CrossContext);
    injector.BindSingleton<WindowManagerModel>(Scope::CrossContext);
    AnalyticsBindings::Models(injector);
}

void ShellRegistration::BindServices(inject::Injector& injector) {
    injector.BindSingleton<inject::Keys<IVocabularyService, core::IVocabularyLoader>,
                           VocabularyService>(Scope::CrossContext);
    injector.BindSingleton<FontFallbackService>(Scope::CrossContext);
    AnalyticsBindings::Services(injector);
    LocalNotificationBindings::Services(injector);
}

void ShellRegistration::BindSignals(inject::Injector& injector) {
    injector.BindSingleton<core::ShowWindowSignal>(Scope::CrossContext);
    injector.BindSingleton<core::CloseWindowSignal>(Scope::CrossContext);
    injector.BindSingleton<core::CloseTopWindowSignal>(Scope::CrossContext);
    injector.BindSingleton<core::CameraActivatorChangeValueSignal>(Scope::CrossContext);
    injector.BindSingleton<core::AllWindowClosedSignal>(Scope::CrossContext);
    AnalyticsBindings::Signals(injector);
}

void ShellRegistration::MapCommands(inject::ICommandBinder& commands) {
    commands.Bind<core::ShowWindowSignal>().To<ShowWindowCommand>();
    commands.Bind<core::CloseTopWindowSignal>().To<CloseTopWindowCommand>();
    commands.Bind<core::CloseWindowSignal>().To<CloseWindowCommand>();
    AnalyticsBindings::Commands(commands);
    LocalNotificationBindings::Commands(commands);
}

void ShellRegistration::BindLogicCommands(inject::ICommandBinder& commands) {
    commands.Bind<core::CloseAllWindowsSignal>().To<CloseAllWindowsCommand>();
    AnalyticsBindings::LogicCommands(commands);
}

}  // namespace baize::shell
