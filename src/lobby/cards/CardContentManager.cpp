/*
 * Fills the two faces of a card with content objects. The manager goes from the card to its
 * flipper, from the flipper to the object of the wanted face, and from there to the slot, which
 * does the instantiating. The flipper's face references must be set before the call.
 */
#include "lobby/cards/CardContentManager.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ObjectTemplate.h"
#include "lobby/cards/CardFlipper.h"

namespace baize::lobby {

void CardContentController::SetCardContent(const engine::ObjectTemplate* content) {
    if (!contentToBeInstantiated) {
        contentToBeInstantiated = content;
    }
    // A second call changes nothing while the first instance exists. With no template at all the
    // slot stays empty, and a later call can still fill it.
    if (!contentToBeInstantiated || contentInstance_->Get()) {
        return;
    }
    // As a child, keeping the template's local placement.
    engine::SceneObject& instance =
        Object().GetScene().Instantiate(*contentToBeInstantiated, &Object());
    *contentInstance_ = engine::Ref<engine::SceneObject>(instance);
}

bool CardContentManager::SetContentToManage(const engine::ObjectTemplate* content, CardFace face) {
    auto* flipper = Object().GetComponentInChildren<CardFlipper>(true);
    if (!flipper) {
        engine::Log::Error("No CardFlipper on card ", Object().Name());
        return false;
    }
    engine::SceneObject* side =
        face == CardFace::BACKFACE ? flipper->cardBackface.Get() : flipper->cardFrontface.Get();
    auto* slot = side ? side->GetComponentInChildren<CardContentController>(true) : nullptr;
    if (!slot) {
        engine::Log::Error("No CardContentController on the ",
                           face == CardFace::BACKFACE ? "back" : "front", " face of card ",
                           Object().Name());
        return false;
    }
    slot->SetCardContent(content);
    return true;
}

}  // namespace baize::lobby
