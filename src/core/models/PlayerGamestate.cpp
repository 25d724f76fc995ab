/*
 * Builds the player's state with four empty parts and, once it has been given the injector, uses
 * it to inject the inventory.
 */
#include "core/models/PlayerGamestate.h"

#include "inject/Injector.h"

namespace baize::core {

PlayerGamestate::PlayerGamestate() {
    SetPlayerGameplayModel(std::make_shared<core::PlayerGameplayModel>());
    SetPlayerInventoryModel(std::make_shared<core::PlayerInventoryModel>());
    SetPlayerSocialModel(std::make_shared<core::PlayerSocialModel>());
    SetExtrasModel(std::make_shared<core::ExtrasModel>());
}

void PlayerGamestate::Inject(inject::Injector& injector) {
    // Held weakly, so the state does not keep the injector alive; PostConstruct locks it again
    // before use.
    Injector = injector.weak_from_this();
}

void PlayerGamestate::PostConstruct() {
    auto injector = Injector.lock();
    if (injector && PlayerInventoryModel()) {
        injector->Inject(*PlayerInventoryModel());
    }
}

}  // namespace baize::core
