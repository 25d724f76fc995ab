#pragma once

#include <map>
#include <memory>

#include "core/models/PlayerGamestate.h"

namespace baize::inject {
class Injector;
}

namespace baize::core {

// Root of the logged-in player's state; one for the application's life, cleaned at logout.
class PlayerGamestateModel {
public:
    PlayerGamestateModel();

    void Inject(inject::Injector& injector);
    // Injects the player state, then the gameplay figures (server clock and bonus settings).
    void PostConstruct();

    // The reconnection data of this login has been handled.
    bool reconnected = false;
    std::shared_ptr<core::PlayerGamestate> playerGamestate;
    std::weak_ptr<inject::Injector> Injector;

    core::PlayerSocialModel& PlayerSocialModel() const {
        return *playerGamestate->PlayerSocialModel();
    }
    core::PlayerGameplayModel& PlayerGameplayModel() const {
        return *playerGamestate->PlayerGameplayModel();
    }
    core::PlayerInventoryModel& PlayerInventoryModel() const {
        return *playerGamestate->PlayerInventoryModel();
    }
    GamesStatistics& GameStatisticsModel() const { return playerGamestate->GamesStatisticsModel(); }
    core::ExtrasModel& ExtrasModel() const { return *playerGamestate->ExtrasModel(); }
    core::PlayerGamestate& PlayerGamestate() const { return *playerGamestate; }

    // Logout: drops the avatar address and the winnings and forgets the reconnection; the rest
    // stays until the next login's game state replaces it.
    void CleanUpModel();
};

}  // namespace baize::core
