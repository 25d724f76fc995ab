/*
 * Queues the session's bindings on the root's extension steps: the player service, the profile
 * signal, one command per connection event, and the social-info reply. Nothing is bound during the
 * call itself; each lambda works on the root it is handed at its step. The five connection
 * commands share one base, which picks the action by the connection that raised the event, so one
 * row per event covers game state, table and cup.
 */
#include "session/SessionRegistration.h"

#include "core/root/RootBindingExtensions.h"
#include "core/root/RootContext.h"
#include "core/services/IPlayerService.h"
#include "core/signals/ServerReplySignals.h"
#include "inject/Injector.h"
#include "net/vosk/VoskSignals.h"
#include "session/connection/VoskConnectedCommand.h"
#include "session/connection/VoskDisconnectedCommand.h"
#include "session/connection/VoskReconnectionBeginCommand.h"
#include "session/connection/VoskReconnectionSuccessCommand.h"
#include "session/connection/VoskReconnectionTimeoutCommand.h"
#include "session/handlers/OnSetSocialInfoCommand.h"
#include "session/services/PlayerService.h"

namespace baize::session {

using core::RootBindingStep;
using core::RootContext;
using inject::Scope;

void RegisterSession(core::RootBindingExtensions& extensions) {
    extensions.Add(RootBindingStep::Services, [](RootContext& root) {
        // Also found by the game-state connection as a handler of its reply names.
        root.GetInjector().BindSingleton<core::IPlayerService, PlayerService>(Scope::CrossContext);
    });
    extensions.Add(RootBindingStep::Signals, [](RootContext& root) {
        // Root-only, as the command map makes it: the service registers the root's instance.
        auto& injector = root.GetInjector();
        // An existing binding is kept, because a second instance would leave the service
        // registered on one signal while commands listened to another.
        if (!injector.HasBinding<core::OnGetPlayerProfileSignal>()) {
            injector.BindSingleton<core::OnGetPlayerProfileSignal>(Scope::Local);
        }
    });
    extensions.Add(RootBindingStep::Commands, [](RootContext& root) {
        auto& commands = root.GetCommandBinder();
        // The event's connection and status arguments reach these commands through
        // VoskAbstractCommand::SetPayload.
        commands.Bind<net::VoskConnectedSignal>().To<VoskConnectedCommand>();
        commands.Bind<net::VoskDisonnectedSignal>().To<VoskDisconnectedCommand>();
        commands.Bind<net::VoskReconnectionBeginSignal>().To<VoskReconnectionBeginCommand>();
        commands.Bind<net::VoskReconnectionSuccessSignal>().To<VoskReconnectionSuccessCommand>();
        commands.Bind<net::VoskReconnectionTimeoutSignal>().To<VoskReconnectionTimeoutCommand>();
    });
    extensions.Add(RootBindingStep::LogicCommands, [](RootContext& root) {
        root.GetCommandBinder()
            .Bind<core::OnSetSocialInfoMessageSignal>()
            .To<OnSetSocialInfoCommand>();
    });
}

}  // namespace baize::session
