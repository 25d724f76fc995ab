#pragma once

#include "engine/scene/Vector.h"

namespace baize::engine {
class SceneObject;
}

namespace baize::lobby {

// Where a card is for the list effects: the horizontal position of its rectangle's centre in
// its canvas, measured from the canvas centre (canvas units, the interface's world units).
class CardPlacement {
public:
    static float HorizontalPosition(const engine::SceneObject& card);
    // The signed angle in degrees, about the vertical axis, from the camera's forward direction
    // to the ray through the card: what turns cards at the side edge-on to the viewer.
    static float HalfFlipCorrection(engine::Vector3 ray, engine::Vector3 forward);
};

// The scale of a card at horizontal position x: 1.1 at the centre, falling by a cosine to 1.0
// at 70 units and beyond.
float CardScaleAt(float x);

}  // namespace baize::lobby
