/*
 * Sets a card's scale from its position on each frame, by one rule shared by two component types.
 * Only x and y vary; z is set to 1.
 */
#include "lobby/cards/CardScaler.h"

#include "engine/scene/SceneObject.h"
#include "lobby/cards/CardPlacement.h"

namespace baize::lobby {
namespace {

void ScaleCard(engine::SceneObject& card) {
    const float s = CardScaleAt(CardPlacement::HorizontalPosition(card));
    card.SetLocalScale({s, s, 1.0f});
}

}  // namespace

void CardScaler::Update() {
    if (scaleCard) {
        ScaleCard(Object());
    }
}

void LobbyCardScaler::Update() {
    if (scaleCard) {
        ScaleCard(Object());
    }
}

}  // namespace baize::lobby
