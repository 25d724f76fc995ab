#pragma once

namespace baize::core {
class RootBindingExtensions;
}
namespace baize::inject {
class ICommandBinder;
}

namespace baize::session {

// The commands that parse the game-state replies into the player's models, bound in the root
// context: the parsers with the application flows, the reply handlers with the server replies.
void AddGamestateParsers(core::RootBindingExtensions& extensions);

// The two groups of rows, each in its map's order.
void BindPlayerParserCommands(inject::ICommandBinder& commands);
void BindGamestateReplyCommands(inject::ICommandBinder& commands);

}  // namespace baize::session
