/*
 * Draws a textured rectangle in one of two ways. When the texture name is found among the given
 * render targets, DrawRenderTarget and AppendScaled copy that target's recorded draw commands in,
 * scaled and clipped; otherwise a mesh is drawn, which PopulateMesh cuts into one quad per texture
 * repeat. Only the mesh way repeats the texture, since the command way places a single copy.
 * Screen heights run upwards and draw-list heights downwards, so the command way flips y.
 */
#include "engine/ui/RawImage.h"

#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiGeometry.h"

namespace baize::engine {

namespace {

// Where a texture-coordinate span crosses a whole repeat, at most kMaxRepeats pieces (the last
// one stretched beyond that): the span's start, each integer inside it, its end.
std::vector<float> RepeatCuts(float from, float size) {
    // Bounds the quads a huge uv rectangle can ask for to 64 along each axis. It also ends the
    // loop when k is so large that adding 1 no longer changes it.
    constexpr std::size_t kMaxRepeats = 64;
    std::vector<float> cuts{from};
    if (size > 0.0f) {
        // A start of 0.5 with size 2 gives the cuts 0.5, 1, 2 and 2.5. The strict comparison keeps
        // an end that is a whole number from being added twice: 0 with size 1 gives just 0 and 1.
        for (float k = std::floor(from) + 1.0f; k < from + size && cuts.size() < kMaxRepeats;
             k += 1.0f) {
            cuts.push_back(k);
        }
    }
    cuts.push_back(from + size);
    return cuts;
}

}  // namespace

void RawImage::PopulateMesh(UiMesh& mesh) const {
    const LocalRect r = UiGeometry::RectOf(Object());
    const Color c = GetColor();
    const UvRect u = uvRect_;
    // Coordinates beyond 0..1 repeat the texture: one quad for each repeat the rectangle shows.
    const std::vector<float> us = RepeatCuts(u.x, u.width);
    const std::vector<float> vs = RepeatCuts(u.y, u.height);
    const auto x = [&](float at) {
        // Turns a texture coordinate back into a place across the rectangle. A uv width of 0
        // cannot be divided by, so every cut then lands on the left edge.
        return u.width != 0.0f ? r.xMin + (at - u.x) / u.width * r.width : r.xMin;
    };
    const auto y = [&](float at) {
        return u.height != 0.0f ? r.yMin + (at - u.y) / u.height * r.height : r.yMin;
    };
    // The midpoint picks the repeat because a cut on a whole number belongs to two of them. The
    // piece 1..2 has midpoint 1.5, floor 1, and becomes 0..1.
    for (std::size_t i = 0; i + 1 < us.size(); ++i) {
        // Each piece is moved back by the whole repeats before it.
        const float fu = std::floor((us[i] + us[i + 1]) * 0.5f);
        for (std::size_t j = 0; j + 1 < vs.size(); ++j) {
            const float fv = std::floor((vs[j] + vs[j + 1]) * 0.5f);
            const float u0 = us[i] - fu, u1 = us[i + 1] - fu;
            const float v0 = vs[j] - fv, v1 = vs[j + 1] - fv;
            const UiVertex quad[4] = {
                {{x(us[i]), y(vs[j]), 0.0f}, c, {u0, v0}, {}},
                {{x(us[i]), y(vs[j + 1]), 0.0f}, c, {u0, v1}, {}},
                {{x(us[i + 1]), y(vs[j + 1]), 0.0f}, c, {u1, v1}, {}},
                {{x(us[i + 1]), y(vs[j]), 0.0f}, c, {u1, v0}, {}},
            };
            mesh.AddQuad(quad);
        }
    }
}

void RawImage::Draw(const UiDrawContext& context) const {
    if (context.targets) {
        auto it = context.targets->find(texture_);
        if (!texture_.empty() && it != context.targets->end()) {
            DrawRenderTarget(context, it->second);
            return;
        }
    }
    if (texture_.empty()) {
        return;  // nothing to show, as with a missing picture
    }
    DrawMesh(context, BuildMesh());
}

void RawImage::DrawRenderTarget(const UiDrawContext& context,
                                const RenderTargetImage& image) const {
    // Only the alpha of this colour reaches the copied commands; they keep their own red, green
    // and blue.
    const Color color = DrawColor(context.alpha);
    if (color.a <= 0.0f || image.width <= 0 || image.height <= 0) {
        return;
    }
    const LocalRect r = UiGeometry::RectOf(Object());
    Vector3 screen[4];
    LocalQuadToScreen(Object(), r.xMin, r.yMin, r.xMax(), r.yMax(), screen);
    // The uv rectangle picks the part of the texture; the source is scaled so that part fills
    // the rectangle.
    const float width = screen[2].x - screen[0].x;
    const float height = screen[2].y - screen[0].y;
    // Corner 0 serves as the lower left and corner 2 as the upper right, so a rectangle mirrored
    // on screen has a negative size and is not drawn. The uv sizes must be positive because they
    // divide below.
    if (width <= 0.0f || height <= 0.0f || uvRect_.width <= 0.0f || uvRect_.height <= 0.0f) {
        return;
    }
    const RectF rect{screen[0].x, context.targetHeight - screen[2].y, width, height};
    // Size the whole texture would have at this scale: a uv width of 0.5 shown 200 pixels wide
    // makes it 400 wide.
    const float fullWidth = width / uvRect_.width;
    const float fullHeight = height / uvRect_.height;
    // uv y counts from the bottom but the list from the top, so the part hidden above is 1 - y -
    // height. For the lower half (y 0, height 0.5) in a rectangle 100 high, the full picture is
    // 200 high and starts 100 above it.
    const RectF full{rect.x - uvRect_.x * fullWidth,
                     rect.y - (1.0f - uvRect_.y - uvRect_.height) * fullHeight, fullWidth,
                     fullHeight};
    context.list.PushClip(rect);
    AppendScaled(context.list, image.list, full, static_cast<float>(image.width),
                 static_cast<float>(image.height), color.a);
    context.list.PopClip();
}

namespace {

// Maps a point or rectangle of the source list, whose origin is 0,0, into the destination by
// scaling first and then moving: x 40 at scale 0.5 into a destination at 100 lands on 120.
struct Mapper {
    RectF to;
    float sx;
    float sy;
    Vec2 P(Vec2 p) const { return {to.x + p.x * sx, to.y + p.y * sy}; }
    RectF R(const RectF& r) const {
        return {to.x + r.x * sx, to.y + r.y * sy, r.width * sx, r.height * sy};
    }
};

Color Faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

}  // namespace

// The destination only sets scale and offset here. DrawRenderTarget pushes the clip around the
// call, which matters because its destination can be larger than the visible part.
void AppendScaled(DrawList& out, const DrawList& in, const RectF& destination, float width,
                  float height, float alpha) {
    if (width <= 0.0f || height <= 0.0f) {
        return;
    }
    const Mapper m{destination, destination.width / width, destination.height / height};
    // Line widths and radii have one number for both axes, so they take the geometric mean of the
    // scales: 4 across and 1 down gives 2.
    const float lineScale = std::sqrt(std::fabs(m.sx * m.sy));
    for (const DrawCommand* command : in.Sorted()) {
        // A clip belongs to a single command, so it is mapped like the command's shape and popped
        // again right after it.
        if (command->clip) {
            out.PushClip(m.R(*command->clip));
        }
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                // The chain has no final else: a command type without a branch here is dropped
                // silently, so a new type needs its own.
                if constexpr (std::is_same_v<T, FillRectCommand>) {
                    out.FillRect(m.R(c.rect), Faded(c.color, alpha));
                } else if constexpr (std::is_same_v<T, OutlineRectCommand>) {
                    out.OutlineRect(m.R(c.rect), Faded(c.color, alpha), c.thickness * lineScale);
                } else if constexpr (std::is_same_v<T, LineCommand>) {
                    out.Line(m.P(c.from), m.P(c.to), Faded(c.color, alpha), c.width * lineScale);
                } else if constexpr (std::is_same_v<T, CircleCommand>) {
                    if (c.thickness > 0.0f) {
                        out.CircleOutline(m.P(c.center), c.radius * lineScale,
                                          Faded(c.color, alpha), c.thickness * lineScale);
                    } else {
                        out.Circle(m.P(c.center), c.radius * lineScale, Faded(c.color, alpha));
                    }
                } else if constexpr (std::is_same_v<T, TriangleFanCommand>) {
                    std::vector<Vec2> points;
                    for (const Vec2& p : c.points) {
                        points.push_back(m.P(p));
                    }
                    out.TriangleFan(std::move(points), Faded(c.color, alpha));
                } else if constexpr (std::is_same_v<T, SpriteCommand>) {
                    SpriteDraw s = c.sprite;
                    s.rect = m.R(s.rect);
                    s.slice = {s.slice.left * m.sx, s.slice.top * m.sy, s.slice.right * m.sx,
                               s.slice.bottom * m.sy};
                    s.tint = Faded(s.tint, alpha);
                    out.Sprite(std::move(s));
                } else if constexpr (std::is_same_v<T, MeshCommand>) {
                    std::vector<MeshVertex> vertices = c.vertices;
                    for (MeshVertex& v : vertices) {
                        v.position = m.P(v.position);
                        v.color = Faded(v.color, alpha);
                    }
                    // The vertices keep their order and number, so the indices stay valid
                    // unchanged.
                    out.Mesh(c.sprite, std::move(vertices), c.indices);
                } else if constexpr (std::is_same_v<T, TextCommand>) {
                    TextDraw t = c.text;
                    t.rect = m.R(t.rect);
                    // Text is sized in whole numbers by the vertical scale and never falls below
                    // 1: 20 at 0.33 gives 7, while 1 at 0.2 would round to 0 and is raised to 1.
                    t.size = std::max(1, static_cast<int>(std::lround(t.size * m.sy)));
                    t.wrapWidth *= m.sx;
                    t.color = Faded(t.color, alpha);
                    out.Text(std::move(t));
                }
            },
            command->data);
        if (command->clip) {
            out.PopClip();
        }
    }
}

}  // namespace baize::engine
