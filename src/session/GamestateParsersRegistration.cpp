/*
 * Ties the parsing signals and the server-reply signals to their commands in the root context.
 * AddGamestateParsers only hands over two callbacks; the rows are made when the root's Commands
 * and LogicCommands steps run them. The two groups depend on each other at run time:
 * OnLoadGamestateMessageCommand from the reply group dispatches ParsePlayerInfoSignal, which the
 * parser group maps to ParsePlayerInfoCommand. Without the parser rows, that dispatch would not
 * reach this command.
 */
#include "session/GamestateParsersRegistration.h"

#include "core/root/RootBindingExtensions.h"
#include "core/root/RootContext.h"
#include "core/signals/ParsedResultSignals.h"
#include "core/signals/ServerReplySignals.h"
#include "inject/ICommandBinder.h"
#include "session/OnFriendsTotalWinningsCommand.h"
#include "session/OnGamestateGameResultsCommand.h"
#include "session/OnLoadConfigMessageCommand.h"
#include "session/OnLoadGamesInfoMessageCommand.h"
#include "session/OnLoadGamestateMessageCommand.h"
#include "session/OnLoadPlayerProfileMessageCommand.h"
#include "session/OnOnlineFriendsCommand.h"
#include "session/ParseFriendsCommand.h"
#include "session/ParsePlayerInfoCommand.h"
#include "session/ParsePlayerProfileCommand.h"

namespace baize::session {

void BindPlayerParserCommands(inject::ICommandBinder& commands) {
    commands.Bind<core::ParsePlayerInfoSignal>().To<ParsePlayerInfoCommand>();
    commands.Bind<core::ParsePlayerProfileSignal>().To<ParsePlayerProfileCommand>();
    commands.Bind<core::OnFriendsTotalWinnigsSignal>().To<OnFriendsTotalWinningsCommand>();
    commands.Bind<core::OnOnlineFriendsSignal>().To<OnOnlineFriendsCommand>();
    commands.Bind<core::ParseSocialFriendsSignal>().To<ParseFriendsCommand>();
}

void BindGamestateReplyCommands(inject::ICommandBinder& commands) {
    commands.Bind<core::OnLoadConfigMessageSignal>().To<OnLoadConfigMessageCommand>();
    commands.Bind<core::OnLoadGamestateMessageSignal>().To<OnLoadGamestateMessageCommand>();
    commands.Bind<core::OnGamestateGameResultsSignal>().To<OnGamestateGameResultsCommand>();
    // Root only: the game-state service registers the root's instance.
    commands.Bind<core::OnGetPlayerProfileSignal>().To<OnLoadPlayerProfileMessageCommand>();
    commands.Bind<core::OnLoadGamesInfoMessageSignal>().To<OnLoadGamesInfoMessageCommand>();
}

// The callbacks capture nothing and take the command binder from the root passed to them, so no
// binder is needed when this is called. A new row belongs in one of the two Bind functions, which
// decides the step it is bound at.
void AddGamestateParsers(core::RootBindingExtensions& extensions) {
    extensions.Add(core::RootBindingStep::Commands, [](core::RootContext& root) {
        BindPlayerParserCommands(root.GetCommandBinder());
    });
    extensions.Add(core::RootBindingStep::LogicCommands, [](core::RootContext& root) {
        BindGamestateReplyCommands(root.GetCommandBinder());
    });
}

}  // namespace baize::session
