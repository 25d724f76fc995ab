/*
 * Turns a sprite's rectangle in the world into one rotated sprite command. GetWorldCorners places
 * the corners, Draw projects them to the screen and sets the tint, and DrawScreenQuad recovers
 * centre, size and angle from them. All three rely on the same corner order, since edges are
 * picked by index.
 */
#include "engine/world/SpriteRenderer.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/world/Camera.h"

namespace baize::engine {

// With size 2 by 1 and pivot (0.5, 0), local x runs from -1 to 1 and y from 0 to 1, so the pivot
// lands on the object's origin.
void SpriteRenderer::GetWorldCorners(Vector3 (&corners)[4]) const {
    const float x0 = -pivot_.x * size_.x;
    const float y0 = -pivot_.y * size_.y;
    const float x1 = x0 + size_.x;
    const float y1 = y0 + size_.y;
    const SceneObject& o = Object();
    corners[0] = o.TransformPoint({x0, y0, 0.0f});
    corners[1] = o.TransformPoint({x0, y1, 0.0f});
    corners[2] = o.TransformPoint({x1, y1, 0.0f});
    corners[3] = o.TransformPoint({x1, y0, 0.0f});
}

void SpriteRenderer::Draw(const WorldDrawContext& context) const {
    if (sprite_.empty()) {
        return;
    }
    Vector3 corners[4];
    GetWorldCorners(corners);
    for (Vector3& c : corners) {
        c = context.camera.WorldToScreenPoint(c);
    }
    SpriteDraw draw;
    draw.sprite = sprite_;
    draw.tint = color_ * Material().Tint();
    DrawScreenQuad(context.list, context.targetHeight, corners, std::move(draw));
}

void DrawScreenQuad(DrawList& list, float targetHeight, const Vector3 (&screen)[4],
                    SpriteDraw sprite) {
    // Corners 0 to 3 span the bottom edge and 0 to 1 the left edge. Their lengths become width and
    // height, so the quad is taken to be a rectangle.
    const float ex = screen[3].x - screen[0].x;
    const float ey = screen[3].y - screen[0].y;
    const float fx = screen[1].x - screen[0].x;
    const float fy = screen[1].y - screen[0].y;
    const float width = std::sqrt(ex * ex + ey * ey);
    const float height = std::sqrt(fx * fx + fy * fy);
    if (width <= 0.0f || height <= 0.0f) {
        return;
    }
    const float cx = (screen[0].x + screen[2].x) * 0.5f;
    const float cy = targetHeight - (screen[0].y + screen[2].y) * 0.5f;
    sprite.rect = {cx - width * 0.5f, cy - height * 0.5f, width, height};
    // Counter-clockwise with y up is clockwise-negative on the y-down draw list.
    const float degrees = std::atan2(ey, ex) * 57.29578f;
    // A quad turned 30 degrees counter-clockwise gets -30; tilts under 0.01 degrees count as none.
    sprite.rotation = std::fabs(degrees) < 0.01f ? 0.0f : -degrees;
    // The rect is laid out unrotated around the quad's centre, so it must turn about its middle,
    // whatever pivot the caller set.
    sprite.pivot = {0.5f, 0.5f};
    list.Sprite(std::move(sprite));
}

}  // namespace baize::engine
