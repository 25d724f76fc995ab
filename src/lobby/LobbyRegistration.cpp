/*
 * Joins the lobby to the application's root. AddLobby registers the templates at once but only
 * queues the bindings: signals and commands are bound when the root runs its Signals and Commands
 * steps, because the injector and the command binder come from the RootContext passed in then. The
 * templates of the bonus, card and matchmaking folders go in together with the lobby's own.
 */
#include "lobby/LobbyRegistration.h"

#include "core/root/RootBindingExtensions.h"
#include "core/root/RootContext.h"
#include "core/signals/ConnectionSignals.h"
#include "core/signals/LobbySignals.h"
#include "core/signals/MatchmakingSignals.h"
#include "core/signals/NewNotificationSignal.h"
#include "core/signals/RewardSignals.h"
#include "core/signals/ServerReplySignals.h"
#include "inject/ICommandBinder.h"
#include "inject/Injector.h"
#include "lobby/InviteFromOponentNotificationCommand.h"
#include "lobby/LobbyTemplates.h"
#include "lobby/OpenTableCommands.h"
#include "lobby/PostLoginCommands.h"
#include "lobby/ReconnectCommands.h"
#include "lobby/bonus/BonusTemplates.h"
#include "lobby/cards/CardTemplates.h"
#include "lobby/matchmaking/MatchmakingTemplates.h"
#include "lobby/matchmaking/OnGameCancelledCommand.h"
#include "shell/notifications/InviteFromOponentNotification.h"

namespace baize::lobby {

using core::RootBindingStep;
using core::RootContext;
using inject::Scope;

void RegisterLobbyTemplates(engine::TemplateRegistry& templates) {
    LobbyTemplates::Register(templates);
    BonusTemplates::Register(templates);
    CardTemplates::Register(templates);
    MatchmakingTemplates::Register(templates);
}

void BindLobbySignals(inject::Injector& injector) {
    // If the signal is bound already, that binding is kept: the singleton is shared across
    // contexts, and its senders and listeners have to meet on one object.
    if (!injector.HasBinding<core::EnterTournamentSignal>()) {
        injector.BindSingleton<core::EnterTournamentSignal>(Scope::CrossContext);
    }
    if (!injector.HasBinding<core::ShowPendingAchievementsScreenSignal>()) {
        injector.BindSingleton<core::ShowPendingAchievementsScreenSignal>(Scope::CrossContext);
    }
}

void BindLobbyCommands(inject::ICommandBinder& commands) {
    // CreateTableCommand sends this signal when the game-state connection is not ready.
    commands.Bind<core::CouldntCreateTableSignal>().To<LobbyGoBackCommand>();
    commands.Bind<core::TryReconnectToTableSignal>().To<TryReconnectToTableCommand>();
    commands.Bind<core::ShowReconnectWindowSignal>().To<TryReconnectWindowCommand>();
    commands.Bind<core::ReconnectingToTableSignal>().To<ReconnectingToTableCommand>();
    commands.Bind<core::FailReconnectingToTableSignal>().To<FailReconnectingToTableCommand>();
    commands.Bind<core::ShowConversionAwardWindowSignal>().To<ShowConversionAwardWindowCommand>();
    // The signal is a template over the notification type, so this command answers invitations
    // from an opponent and no other kind of notification.
    commands.Bind<core::NewNotificationSignal<shell::InviteFromOponentNotification>>()
        .To<InviteFromOponentNotificationCommand>();
    commands.Bind<core::OnGameCanceledMessageSignal>().To<OnGameCancelledCommand>();
}

void AddLobby(engine::TemplateRegistry& templates, core::RootBindingExtensions& extensions) {
    RegisterLobbyTemplates(templates);
    extensions.Add(RootBindingStep::Signals,
                   [](RootContext& root) { BindLobbySignals(root.GetInjector()); });
    extensions.Add(RootBindingStep::Commands,
                   [](RootContext& root) { BindLobbyCommands(root.GetCommandBinder()); });
}

}  // namespace baize::lobby
