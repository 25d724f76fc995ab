/*
 * Owns the player state from construction on, passes the injector down to it and to its gameplay
 * part, and clears a few session values at logout.
 */
#include "core/models/PlayerGamestateModel.h"

#include "inject/Injector.h"

namespace baize::core {

PlayerGamestateModel::PlayerGamestateModel()
    : playerGamestate(std::make_shared<core::PlayerGamestate>()) {}

void PlayerGamestateModel::Inject(inject::Injector& injector) {
    Injector = injector.weak_from_this();
}

void PlayerGamestateModel::PostConstruct() {
    auto injector = Injector.lock();
    if (!injector) {
        return;
    }
    injector->Inject(*playerGamestate);
    // PlayerGamestate injects only its inventory, so the gameplay part needs its own injection
    // here.
    if (playerGamestate->PlayerGameplayModel()) {
        injector->Inject(*playerGamestate->PlayerGameplayModel());
    }
}

void PlayerGamestateModel::CleanUpModel() {
    if (auto& social = playerGamestate->PlayerSocialModel()) {
        social->AvatarURL.reset();
        social->Winnings = 0;
    }
    reconnected = false;
}

}  // namespace baize::core
