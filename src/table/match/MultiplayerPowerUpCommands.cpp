/*
 * Asks the server to use a chosen power-up and remembers which one is waiting. The shared Execute
 * works on a flag in PowerUpModel that each subclass supplies through Holder.
 */
#include "table/match/MultiplayerPowerUpCommands.h"

#include <algorithm>

#include "core/services/IItemService.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "table/models/PowerUpModel.h"

namespace baize::table::Multiplayer {

void ActivatePowerUpCommand::Inject(inject::Injector& injector) {
    PowerUpModel = injector.Get<table::PowerUpModel>();
    ItemService = injector.TryGet<core::IItemService>();
}

void ActivatePowerUpCommand::Execute() {
    auto& holder = Holder();
    auto& queue = PowerUpModel->QueuedPowerUps;
    // Flags are compared by address, so the queue entries point into PowerUpModel and must not
    // outlive it.
    if (holder.Value() || std::find(queue.begin(), queue.end(), &holder) != queue.end()) {
        return;
    }
    // Checked before queueing, so no entry is left waiting for a request that was not sent.
    if (!ItemService) {
        engine::Log::Error("Table: no item service; the power-up is not asked for");
        return;
    }
    queue.push_back(&holder);
    // The request carries no argument; the queue entry records which power-up it was for.
    ItemService->UseTrick();
}

common::NotifiableValue<bool>& ActivateLaserSightCommand::Holder() const {
    return PowerUpModel->LaserSightActive;
}

common::NotifiableValue<bool>& ActivateMegaSpinCommand::Holder() const {
    return PowerUpModel->MegaspinActive;
}

common::NotifiableValue<bool>& ActivatePowerShotCommand::Holder() const {
    return PowerUpModel->PowerShotActive;
}

}  // namespace baize::table::Multiplayer
