/*
 * Forwards the games info reply text unparsed on GamesInfoResultSignal, so reading and checking it
 * is left to the listeners.
 */
#include "session/OnLoadGamesInfoMessageCommand.h"

#include "core/signals/ParsedResultSignals.h"
#include "inject/Injector.h"

namespace baize::session {

void OnLoadGamesInfoMessageCommand::Inject(inject::Injector& injector) {
    GamesInfoResultSignal = injector.Get<core::GamesInfoResultSignal>();
}

void OnLoadGamesInfoMessageCommand::Execute() {
    GamesInfoResultSignal->Dispatch(MessageParams);
}

}  // namespace baize::session
