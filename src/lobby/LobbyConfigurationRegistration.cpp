/*
 * Adds a callback to the root context's Commands step that binds ParseGamesInfoCommand to the
 * games-info result signal. The binding itself is a separate function that needs just a command
 * binder, not the root's extension list.
 */
#include "lobby/LobbyConfigurationRegistration.h"

#include "core/root/RootBindingExtensions.h"
#include "core/root/RootContext.h"
#include "core/signals/ParsedResultSignals.h"
#include "inject/ICommandBinder.h"
#include "lobby/ParseGamesInfoCommand.h"

namespace baize::lobby {

void AddLobbyConfiguration(core::RootBindingExtensions& extensions) {
    extensions.Add(core::RootBindingStep::Commands, [](core::RootContext& root) {
        BindLobbyConfigurationCommands(root.GetCommandBinder());
    });
}

void BindLobbyConfigurationCommands(inject::ICommandBinder& commands) {
    commands.Bind<core::GamesInfoResultSignal>().To<ParseGamesInfoCommand>();
}

}  // namespace baize::lobby
