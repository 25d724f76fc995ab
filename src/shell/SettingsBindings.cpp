/*
 * Wires the settings, back-key, tooltip and rate-prompt features into the root context: templates,
 * injector bindings and the map from signals to commands. Several signals lead to
 * CloseSettingsCommand, so that the settings give way to whatever is opened next. The command maps
 * may extend bindings made elsewhere, so the order in which the features are registered matters.
 */
#include "shell/SettingsBindings.h"

#include "core/signals/ShopSignals.h"
#include "core/signals/WindowSignals.h"
#include "core/state/ChangeStateSignal.h"
#include "inject/ICommandBinder.h"
#include "inject/Injector.h"
#include "shell/back/AndroidBackButtonCommand.h"
#include "shell/back/ApplicationQuit.h"
#include "shell/back/BackButtonPressedCommand.h"
#include "shell/back/LobbyBackButtonActionCommand.h"
#include "shell/back/SetAndroidBackButtonStateCommand.h"
#include "shell/rate/CheckRateAppCommand.h"
#include "shell/rate/OpenRateAppWindowCommand.h"
#include "shell/rate/RateTemplates.h"
#include "shell/settings/CloseSettingsCommand.h"
#include "shell/settings/OpenSettingsWindowCommand.h"
#include "shell/settings/SettingsTemplates.h"
#include "shell/tooltip/TooltipFactory.h"
#include "shell/tooltip/TooltipTemplates.h"

namespace baize::shell {

using inject::Scope;

void SettingsBindings::Templates(engine::TemplateRegistry& templates) {
    SettingsTemplates::Register(templates);
    RateTemplates::Register(templates);
    TooltipTemplates::Register(templates);
}

void SettingsBindings::Services(inject::Injector& injector) {
    // A test may have bound its own first, to see the request without stopping.
    if (!injector.HasBinding<IApplicationQuit>()) {
        injector.BindSingleton<IApplicationQuit, EngineApplicationQuit>(Scope::CrossContext);
    }
}

// This step adds no signal, only the tooltip factory, as one instance shared across contexts.
void SettingsBindings::Signals(inject::Injector& injector) {
    injector.BindSingleton<TooltipFactory>(Scope::CrossContext);
}

// In a sequence the commands run in the order they are added, so CloseSettingsCommand has to stay
// first in each one that holds it.
void SettingsBindings::Commands(inject::ICommandBinder& commands) {
    commands.Bind<core::HideSettingsSignal>().To<CloseSettingsCommand>();
    // The shop, the profile and the feedback window append their own command after this one.
    commands.Bind<core::ShowShopSignal>().To<CloseSettingsCommand>().InSequence();
    commands.Bind<core::OpenPlayerProfileSignal>().To<CloseSettingsCommand>().InSequence();
    // The settings are told to close before BackButtonPressedCommand handles the key.
    commands.Bind<core::BackButtonPressedSignal>()
        .To<CloseSettingsCommand>()
        .To<BackButtonPressedCommand>()
        .InSequence();
    commands.Bind<core::LobbyBackButtonActionSignal>().To<LobbyBackButtonActionCommand>();
    // Swapped, the close would act on the window that had just been opened.
    commands.Bind<core::OpenSettingsWindowSignal>()
        .To<CloseSettingsCommand>()
        .To<OpenSettingsWindowCommand>()
        .InSequence();
    commands.Bind<core::OpenFeedbackWindowSignal>().To<CloseSettingsCommand>().InSequence();
    // The ninth check after a change of state; the earlier ones are bound before.
    if (auto* changeState = commands.GetBinding<core::ChangeStateSignal>()) {
        // An existing chain is extended and keeps the mode it was bound with.
        changeState->To<CheckRateAppCommand>();
    } else {
        // With no chain yet, this starts one and makes it a sequence, so that checks added later
        // also run in order.
        commands.Bind<core::ChangeStateSignal>().To<CheckRateAppCommand>().InSequence();
    }
    commands.Bind<core::SetBackButtonStateSignal>().To<SetAndroidBackButtonStateCommand>();
    commands.Bind<core::OpenRateAppWindowSignal>().To<OpenRateAppWindowCommand>();
}

void SettingsBindings::LogicCommands(inject::ICommandBinder& commands) {
    commands.Bind<core::ShopSelectedFromTopbarSignal>().To<CloseSettingsCommand>();
    // This binding does not itself close the settings: the click is a separate signal from
    // BackButtonPressedSignal, whose sequence starts with CloseSettingsCommand.
    commands.Bind<core::AndroidBackButtonClickedSignal>().To<AndroidSnookerBackButtonCommand>();
}

}  // namespace baize::shell
