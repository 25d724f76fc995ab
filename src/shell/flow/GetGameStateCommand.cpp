/*
 * Asks the player service to load the game state again; the message in the signal's payload is
 * ignored.
 */
#include "shell/flow/GetGameStateCommand.h"

#include "core/services/IPlayerService.h"
#include "inject/Injector.h"

namespace baize::shell {

void GetGameStateCommand::Inject(inject::Injector& injector) {
    PlayerService = injector.Get<core::IPlayerService>();
}

void GetGameStateCommand::Execute() {
    PlayerService->LoadGamestate();
}

}  // namespace baize::shell
