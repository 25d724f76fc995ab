/*
 * When the game-state connection comes up, starts the session through the player service, then
 * requests config, game state, games info and daily bonus, and dispatches StartSessionSignal last;
 * table and cup only have their status recorded.
 */
#include "session/connection/VoskConnectedCommand.h"

#include "core/services/IPlayerService.h"
#include "core/signals/SessionSignals.h"
#include "inject/Injector.h"

namespace baize::session {

void VoskConnectedCommand::Inject(inject::Injector& injector) {
    VoskAbstractCommand::Inject(injector);
    PlayerService = injector.Get<core::IPlayerService>();
    StartSessionSignal = injector.Get<core::StartSessionSignal>();
}

void VoskConnectedCommand::OnGamestateConnectorAction() {
    PlayerService->StartSession();
    PlayerService->LoadConfig();
    PlayerService->LoadGamestate();
    PlayerService->LoadGamesInfo();
    PlayerService->LoadDailyBonus();
    StartSessionSignal->Dispatch();
}

}  // namespace baize::session
