/*
 * Draws a sprite into the rectangle of its object. Draw takes one of two routes: with mesh
 * modifiers present it submits a built mesh, otherwise it projects the rectangle's corners to the
 * screen and fills a SpriteDraw according to the image type. A fully transparent colour or an
 * empty fill ends the second route before a quad is submitted.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/render/ProceduralSprites.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiGeometry.h"
#include "engine/world/SpriteRenderer.h"

namespace baize::engine {

void Image::SetFillAmount(float amount) {
    // NaN is tested first because it fails both comparisons and would otherwise be stored
    // unchanged.
    fillAmount_ =
        std::isnan(amount) ? 0.0f : (amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount));
}

void Image::Draw(const UiDrawContext& context) const {
    if (HasMeshModifiers()) {
        DrawMesh(context, BuildMesh());
        return;
    }
    const Color color = DrawColor(context.alpha);
    if (color.a <= 0.0f) {
        return;
    }
    const LocalRect r = UiGeometry::RectOf(Object());
    Vector3 screen[4];
    LocalQuadToScreen(Object(), r.xMin, r.yMin, r.xMax(), r.yMax(), screen);
    SpriteDraw draw;
    draw.sprite = sprite_.empty() ? ProceduralSprites::kWhite : sprite_;
    draw.tint = color;
    draw.greyscale = Material().Desaturated();
    switch (type_) {
    case Type::Simple:
        draw.mode = SpriteMode::Simple;
        break;
    case Type::Sliced: {
        draw.mode = SpriteMode::Sliced;
        // Borders are canvas units; the drawer wants screen pixels.
        const float scale =
            r.width > 0.0f
                ? std::hypot(screen[3].x - screen[0].x, screen[3].y - screen[0].y) / r.width
                : 1.0f;
        // A 200-unit rectangle whose edge spans 400 pixels has scale 2, so a 10-unit border
        // becomes 20 pixels.
        draw.slice = {slice_.left * scale, slice_.top * scale, slice_.right * scale,
                      slice_.bottom * scale};
        break;
    }
    case Type::Filled:
        draw.mode = SpriteMode::Filled;
        draw.fillMethod = fillMethod_;
        draw.fillAmount = fillAmount_;
        draw.fillClockwise = fillClockwise_;
        if (fillAmount_ <= 0.0f) {
            return;
        }
        break;
    }
    DrawScreenQuad(context.list, context.targetHeight, screen, std::move(draw));
}

}  // namespace baize::engine
