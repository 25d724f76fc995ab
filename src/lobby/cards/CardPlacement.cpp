/*
 * Provides the geometry behind the card effects: horizontal position, edge-on angle and scale.
 * Nothing is stored between calls.
 */
#include "lobby/cards/CardPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiGeometry.h"

namespace baize::lobby {

float CardPlacement::HorizontalPosition(const engine::SceneObject& card) {
    const engine::LocalRect r = engine::UiGeometry::RectOf(card);
    const engine::Vector2 centre{r.xMin + r.width * 0.5f, r.yMin + r.height * 0.5f};
    float x = engine::UiGeometry::LocalToCanvas(card).Apply(centre).x;
    // Canvas space has its origin at the canvas's pivot; measure from its centre.
    if (engine::Canvas* canvas = engine::UiGeometry::RootCanvasOf(card)) {
        // For a 1920 wide canvas with its pivot at the left edge, xMin is 0 and 960 is taken off;
        // with a centred pivot xMin is -960 and nothing is.
        const engine::LocalRect root = engine::UiGeometry::RectOf(canvas->Object());
        x -= root.xMin + root.width * 0.5f;
    }
    return x;
}

float CardPlacement::HalfFlipCorrection(engine::Vector3 ray, engine::Vector3 forward) {
    // Both directions seen from above (the plane normal to the vertical axis).
    const float rayAngle = std::atan2(ray.x, ray.z);
    const float forwardAngle = std::atan2(forward.x, forward.z);
    // A vertical vector has no direction when seen from above, so there is no angle to correct.
    if ((ray.x == 0.0f && ray.z == 0.0f) || (forward.x == 0.0f && forward.z == 0.0f)) {
        return 0.0f;
    }
    float degrees = (rayAngle - forwardAngle) * 57.29578f;
    // Wraps into (-180, 180]: 170 against -170 differs by 340 and comes out as -20.
    while (degrees > 180.0f) {
        degrees -= 360.0f;
    }
    while (degrees <= -180.0f) {
        degrees += 360.0f;
    }
    return degrees;
}

float CardScaleAt(float x) {
    constexpr float kDistanceThreshold = 70.0f;
    constexpr float kScaleRange = 0.1f;
    constexpr float kHalfPi = 1.5707964f;
    // NaN would pass through the comparisons below and end up in the scale.
    if (std::isnan(x)) {
        return 1.0f;
    }
    // x = 35 gives a quarter of pi, so the scale is 1 + 0.1 * 0.707, about 1.07; -35 gives the
    // same, as the cosine is even.
    const float angle = x < -kDistanceThreshold
                            ? -kHalfPi
                            : std::min(x, kDistanceThreshold) / kDistanceThreshold * kHalfPi;
    return 1.0f + kScaleRange * std::cos(angle);
}

}  // namespace baize::lobby
