#include "engine/ui/RawImage.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiGeometry.h"

namespace baize::engine {

void RawImage::PopulateMesh(UiMesh& mesh) const {
    const LocalRect r = UiGeometry::RectOf(Object());
    const Color c = GetColor();
    const UvRect u = uvRect_;
    const UiVertex quad[4] = {
        {{r.xMin, r.yMin, 0.0f}, c, {u.x, u.y}, {}},
        {{r.xMin, r.yMax(), 0.0f}, c, {u.x, u.y + u.height}, {}},
        {{r.xMax(), r.yMax(), 0.0f}, c, {u.x + u.width, u.y + u.height}, {}},
        {{r.xMax(), r.yMin, 0.0f}, c, {u.x + u.width, u.y}, {}},
    };
    mesh.AddQuad(quad);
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
    if (width <= 0.0f || height <= 0.0f || uvRect_.width <= 0.0f || uvRect_.height <= 0.0f) {
        return;
    }
    const RectF rect{screen[0].x, context.targetHeight - screen[2].y, width, height};
    const float fullWidth = width / uvRect_.width;
    const float fullHeight = height / uvRect_.height;
    const RectF full{rect.x - uvRect_.x * fullWidth,
                     rect.y - (1.0f - uvRect_.y - uvRect_.height) * fullHeight, fullWidth,
                     fullHeight};
    context.list.PushClip(rect);
    AppendScaled(context.list, image.list, full, static_cast<float>(image.width),
                 static_cast<float>(image.height), color.a);
    context.list.PopClip();
}

namespace {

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

void AppendScaled(DrawList& out, const DrawList& in, const RectF& destination, float width,
                  float height, float alpha) {
    if (width <= 0.0f || height <= 0.0f) {
        return;
    }
    const Mapper m{destination, destination.width / width, destination.height / height};
    const float lineScale = std::sqrt(std::fabs(m.sx * m.sy));
    for (const DrawCommand* command : in.Sorted()) {
        if (command->clip) {
            out.PushClip(m.R(*command->clip));
        }
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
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
                    out.Mesh(c.sprite, std::move(vertices), c.indices);
                } else if constexpr (std::is_same_v<T, TextCommand>) {
                    TextDraw t = c.text;
                    t.rect = m.R(t.rect);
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
