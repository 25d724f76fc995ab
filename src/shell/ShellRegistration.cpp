/*
 * Connects the shell to the composition root in two stages. Register adds the object templates at
 * once, but for the bindings it only leaves one callback per binding step; nothing is bound until
 * the root context runs that step and passes itself in. Each callback takes just the injector or
 * the command binder from the root, so the step functions can also be called without a root
 * context. The flow feature joins in from inside the steps through FlowBindings.
 */
#include "shell/ShellRegistration.h"

#include <memory>

#include "core/root/RootBindingExtensions.h"
#include "core/root/RootContext.h"
#include "core/services/IAdsInit.h"
#include "core/services/ISoundSystem.h"
#include "core/signals/AppFlowSignals.h"
#include "core/signals/WindowSignals.h"
#include "inject/ICommandBinder.h"
#include "inject/Injector.h"
#include "platform/ads/DesktopAdMediation.h"
#include "shell/GlobalServicesTemplate.h"
#include "shell/ads/AdsService.h"
#include "shell/dialogs/DialogTemplates.h"
#include "shell/flow/FlowBindings.h"
#include "shell/flow/FlowTemplates.h"
#include "shell/localization/FontFallbackService.h"
#include "shell/localization/VocabularyService.h"
#include "shell/notifications/LobbyNotificationManagerModel.h"
#include "shell/settings/SettingsModel.h"
#include "shell/sound/MapRootSoundsCommand.h"
#include "shell/sound/SoundSystemLink.h"
#include "shell/sound/SoundTemplates.h"
#include "shell/windows/CloseAllWindowsCommand.h"
#include "shell/windows/CloseTopWindowCommand.h"
#include "shell/windows/CloseWindowCommand.h"
#include "shell/windows/ShowWindowCommand.h"
#include "shell/windows/WindowAnimationModel.h"
#include "shell/windows/WindowManagerModel.h"

namespace baize::shell {

using core::RootBindingStep;
using inject::Scope;

// The callbacks capture nothing, so they hold on to neither argument after this call returns. A
// new step function has no effect until it is added here under its step.
void ShellRegistration::Register(engine::TemplateRegistry& templates,
                                 core::RootBindingExtensions& extensions) {
    GlobalServicesTemplate::Register(templates);
    DialogTemplates::Register(templates);
    FlowTemplates::Register(templates);
    SoundTemplates::Register(templates);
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
    // A settings model bound earlier is kept, so that code which already uses it and the shell go
    // on sharing one instance. The other models here are bound without such a test.
    if (!injector.HasBinding<SettingsModel>()) {
        injector.BindSingleton<SettingsModel>(Scope::CrossContext);
    }
    injector.BindSingleton<WindowAnimationModel>(Scope::CrossContext);
    // Also the queue the game-state load hands its pending invitations to.
    injector.BindSingleton<inject::Keys<LobbyNotificationManagerModel, core::ILobbyInvitationQueue>,
                           LobbyNotificationManagerModel>(Scope::CrossContext);
    injector.BindSingleton<WindowManagerModel>(Scope::CrossContext);
}

// The sound link gets only a weak reference to the injector. The injector holds the link, so a
// strong one would form a cycle and neither would be freed. For weak_from_this to give a usable
// reference, the injector must itself be owned by a shared pointer.
void ShellRegistration::BindServices(inject::Injector& injector) {
    // One singleton under two keys: what is loaded through the loader interface is then seen by
    // users of IVocabularyService, which two separate singletons would not give.
    injector.BindSingleton<inject::Keys<IVocabularyService, core::IVocabularyLoader>,
                           VocabularyService>(Scope::CrossContext);
    injector.BindSingleton<FontFallbackService>(Scope::CrossContext);
    FlowBindings::Services(injector);
    // The loader starts the sound system, bound by its scene object only later.
    injector.BindValue<core::ISoundSystem>(
        std::make_shared<SoundSystemLink>(injector.weak_from_this()), Scope::CrossContext);
    // A test (or another platform) may have bound its own mediation SDK first.
    if (!injector.HasBinding<platform::IAdMediation>()) {
        injector.BindSingleton<platform::IAdMediation, platform::DesktopAdMediation>(
            Scope::CrossContext);
    }
    // Two keys again, so that Init called through IAdsInit prepares the same object that others
    // get as AdsService. The service asks for its mediation by interface and works with whichever
    // one was bound above.
    injector.BindSingleton<inject::Keys<AdsService, core::IAdsInit>, AdsService>(
        Scope::CrossContext);
}

// Each signal is a shared singleton because sender and listener must hold the same instance; with
// one instance per request, a send would reach nobody.
void ShellRegistration::BindSignals(inject::Injector& injector) {
    injector.BindSingleton<core::ShowWindowSignal>(Scope::CrossContext);
    injector.BindSingleton<core::CloseWindowSignal>(Scope::CrossContext);
    injector.BindSingleton<core::CloseTopWindowSignal>(Scope::CrossContext);
    injector.BindSingleton<core::CameraActivatorChangeValueSignal>(Scope::CrossContext);
    injector.BindSingleton<core::AllWindowClosedSignal>(Scope::CrossContext);
    FlowBindings::Signals(injector);
}

void ShellRegistration::MapCommands(inject::ICommandBinder& commands) {
    // Once limits this to the first send, so a repeated signal does not map the root sounds again.
    // The window commands below have no such limit.
    commands.Bind<core::MapRootSoundSignal>().To<MapRootSoundsCommand>().InParallel().Once();
    commands.Bind<core::ShowWindowSignal>().To<ShowWindowCommand>();
    commands.Bind<core::CloseTopWindowSignal>().To<CloseTopWindowCommand>();
    commands.Bind<core::CloseWindowSignal>().To<CloseWindowCommand>();
    FlowBindings::Commands(commands);
}

// Closing all windows is mapped here, apart from the other window commands in MapCommands; look at
// both when changing how windows close.
void ShellRegistration::BindLogicCommands(inject::ICommandBinder& commands) {
    commands.Bind<core::CloseAllWindowsSignal>().To<CloseAllWindowsCommand>();
    FlowBindings::LogicCommands(commands);
}

}  // namespace baize::shell
