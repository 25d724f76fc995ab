/*
 * Draws a polyline as separate straight segments, one draw-list line each. Draw takes its points
 * from WorldPositions, projects both ends of a segment through the camera and flips them into
 * draw-list coordinates.
 */
#include "engine/world/LineRenderer.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenLerp.h"
#include "engine/world/Camera.h"

namespace baize::engine {

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < PositionCount()) {
        positions_[static_cast<size_t>(index)] = p;
    }
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace_) {
        return positions_;
    }
    std::vector<Vector3> out;
    out.reserve(positions_.size());
    for (const Vector3& p : positions_) {
        out.push_back(Object().TransformPoint(p));
    }
    return out;
}

void LineRenderer::Draw(const WorldDrawContext& context) const {
    std::vector<Vector3> points = WorldPositions();
    if (points.size() < 2) {
        return;
    }
    // Closing the loop extends the local copy, not positions_: 3 points become 4, which gives 3
    // segments.
    if (loop_) {
        points.push_back(points.front());
    }
    const float upp = context.camera.UnitsPerPixel();
    const Color tint = Material().Tint();
    const size_t segments = points.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
        // Each segment takes the colour and width at its middle.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
        // With 4 segments t is 0.125, 0.375, 0.625 and 0.875, so the exact start and end values
        // are not reached.
        const Color color = TweenLerp(startColor_, endColor_, t) * tint;
        const float width = TweenLerp(startWidth_, endWidth_, t);
        const Vector3 a = context.camera.WorldToScreenPoint(points[i]);
        const Vector3 b = context.camera.WorldToScreenPoint(points[i + 1]);
        // Width goes from world units to pixels: 0.1 at 0.02 units per pixel is 5. Without a
        // positive scale it falls back to 1.
        context.list.Line(context.ToDraw(a), context.ToDraw(b), color,
                          upp > 0.0f ? width / upp : 1.0f);
    }
}

}  // namespace baize::engine
