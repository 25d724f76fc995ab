#pragma once

namespace baize::core {
class RootBindingExtensions;
}
namespace baize::inject {
class ICommandBinder;
}

namespace baize::lobby {

// The lobby's configuration commands in the root context: the players-online parser on every
// games-info reply. Its configuration parsers join the other folders' in the application's one
// binding of the configuration signal.
void AddLobbyConfiguration(core::RootBindingExtensions& extensions);

void BindLobbyConfigurationCommands(inject::ICommandBinder& commands);

}  // namespace baize::lobby
