/*
 * Draws a line of text sized by how tall it appears on the camera. PixelSize measures the height
 * on screen, and Draw uses the result both as font size and as box height. The object's rotation
 * is not passed on to the draw command.
 */
#include "engine/world/WorldText.h"

#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/scene/SceneObject.h"
#include "engine/world/Camera.h"

namespace baize::engine {

int WorldText::PixelSize(const Camera& camera) const {
    const SceneObject& o = Object();
    // Projects the middle of the bottom and top edges and takes their distance, so a turn in the
    // screen plane does not change the size. A span under half a pixel rounds to 0, and Draw then
    // skips the text.
    const Vector3 bottom = camera.WorldToScreenPoint(o.TransformPoint({0.0f, -height_ * 0.5f, 0}));
    const Vector3 top = camera.WorldToScreenPoint(o.TransformPoint({0.0f, height_ * 0.5f, 0}));
    const float pixels = std::hypot(top.x - bottom.x, top.y - bottom.y);
    return static_cast<int>(std::lround(pixels));
}

void WorldText::Draw(const WorldDrawContext& context) const {
    const Color tint = color_ * Material().Tint();
    if (text_.empty() || tint.a <= 0.0f) {
        return;
    }
    const int size = PixelSize(context.camera);
    if (size <= 0) {
        return;
    }
    const Vec2 centre = context.ToDraw(context.camera.WorldToScreenPoint(Object().Position()));
    TextDraw draw;
    // A box wide enough for the line, centred on the object.
    const float width = static_cast<float>(size) * static_cast<float>(text_.size() + 1);
    draw.rect = {centre.x - width * 0.5f, centre.y - static_cast<float>(size) * 0.5f, width,
                 static_cast<float>(size)};
    draw.text = text_;
    draw.font = font_;
    draw.size = size;
    draw.color = tint;
    draw.horizontal = HorizontalAlign::Center;
    draw.vertical = VerticalAlign::Middle;
    context.list.Text(std::move(draw));
}

}  // namespace baize::engine
