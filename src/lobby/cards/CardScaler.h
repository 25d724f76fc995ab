#pragma once

#include "engine/scene/Component.h"

namespace baize::lobby {

// Enlarges its card towards the centre of a scrolled list, every frame while scaleCard.
class CardScaler : public engine::Cloneable<CardScaler> {
public:
    static constexpr float DISTANCE_THRESHOLD = 70.0f;
    static constexpr float SCALE_RANGE = 0.1f;
    static constexpr float HALF_PI = 1.5707964f;

    bool scaleCard = true;

protected:
    void Update() override;
};

// The same scaling for the lobby's other scrolled cards.
class LobbyCardScaler : public engine::Cloneable<LobbyCardScaler> {
public:
    static constexpr float DISTANCE_THRESHOLD = 70.0f;
    static constexpr float SCALE_RANGE = 0.1f;
    static constexpr float HALF_PI = 1.5707964f;

    bool scaleCard = true;

protected:
    void Update() override;
};

}  // namespace baize::lobby
