/*
 * Builds the meshes of interface graphics and turns them into sprite draws. Draw calls BuildMesh,
 * which takes the quad from PopulateMesh through the object's mesh modifiers, and DrawMesh then
 * emits one screen quad for each group of six indices. Positions stay in the graphic's own space
 * until LocalQuadToScreen maps them through the root canvas. Colour is combined in that last step
 * too, so modifiers see the graphic's plain colour without tints or group alpha.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/render/ProceduralSprites.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiGeometry.h"
#include "engine/world/SpriteRenderer.h"

namespace baize::engine {

void UiMesh::AddQuad(const UiVertex (&corners)[4]) {
    const int base = static_cast<int>(vertices.size());
    for (const UiVertex& v : corners) {
        vertices.push_back(v);
    }
    // Indices are offset by the vertices already there: a second quad has base 4 and adds 4, 5, 6,
    // 6, 7, 4.
    for (int i : {0, 1, 2, 2, 3, 0}) {
        indices.push_back(base + i);
    }
}

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = color_ * transitionTint_ * material_.Tint();
    // With white tints, a colour alpha of 0.8, renderer alpha 0.5 and group alpha 0.5 give 0.2.
    c.a *= rendererAlpha_ * groupAlpha;
    return material_.Desaturated() ? Greyed(c) : c;
}

Color Graphic::Greyed(Color c) {
    // The weights add up to 1, so white stays white, while pure red becomes a grey of 0.299.
    const float luminance = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {luminance, luminance, luminance, c.a};
}

UiMesh Graphic::BuildMesh() const {
    UiMesh mesh;
    PopulateMesh(mesh);
    for (const IMeshModifier* m : Object().GetComponents<IMeshModifier>()) {
        // Modifiers run one after another on the same mesh, each seeing the previous one's result;
        // disabled ones are passed over.
        if (auto* c = dynamic_cast<const Component*>(m); c && c->Enabled()) {
            m->ModifyMesh(mesh);
        }
    }
    return mesh;
}

void Graphic::PopulateMesh(UiMesh& mesh) const {
    const LocalRect r = UiGeometry::RectOf(Object());
    const UiVertex quad[4] = {
        {{r.xMin, r.yMin, 0.0f}, color_, {0.0f, 0.0f}, {}},
        {{r.xMin, r.yMax(), 0.0f}, color_, {0.0f, 1.0f}, {}},
        {{r.xMax(), r.yMax(), 0.0f}, color_, {1.0f, 1.0f}, {}},
        {{r.xMax(), r.yMin, 0.0f}, color_, {1.0f, 0.0f}, {}},
    };
    mesh.AddQuad(quad);
}

// Counts disabled modifiers as well, although BuildMesh skips those.
bool Graphic::HasMeshModifiers() const {
    return !Object().GetComponents<IMeshModifier>().empty();
}

void Graphic::Draw(const UiDrawContext& context) const {
    DrawMesh(context, BuildMesh());
}

bool Graphic::Raycast(Vector2 localPoint) const {
    return UiGeometry::RectOf(Object()).Contains(localPoint);
}

void LocalQuadToScreen(const SceneObject& object, float xMin, float yMin, float xMax, float yMax,
                       Vector3 (&screen)[4]) {
    const Affine2 m = UiGeometry::LocalToCanvas(object);
    Canvas* canvas = UiGeometry::RootCanvasOf(object);
    const Vector2 local[4] = {{xMin, yMin}, {xMin, yMax}, {xMax, yMax}, {xMax, yMin}};
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = m.Apply(local[i]);
        // Without a root canvas, the canvas-space point is used as the screen point unchanged.
        const Vector2 s = canvas ? canvas->CanvasToScreen(p) : p;
        screen[i] = {s.x, s.y, 0.0f};
    }
}

void Graphic::DrawMesh(const UiDrawContext& context, const UiMesh& mesh) const {
    const std::string texture = MainTexture();
    const float groupAlpha = context.alpha * rendererAlpha_;
    // Leaves out color_, which PopulateMesh has already put into the vertices; including it here
    // would apply it twice.
    const Color tint = transitionTint_ * material_.Tint();
    // Quads come as pairs of triangles; each is drawn as the box of its vertices.
    for (size_t t = 0; t + 5 < mesh.indices.size(); t += 6) {
        // The bounds start inverted so that the first vertex sets both ends. If all six indices
        // are out of range they stay inverted, and the size test below drops the quad.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        float u0 = 1e30f, v0 = 1e30f, u1 = -1e30f, v1 = -1e30f;
        for (size_t k = t; k < t + 6; ++k) {
            const int index = mesh.indices[k];
            if (index < 0 || static_cast<size_t>(index) >= mesh.vertices.size()) {
                continue;
            }
            const UiVertex& v = mesh.vertices[static_cast<size_t>(index)];
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
            u0 = std::min(u0, v.uv0.x);
            u1 = std::max(u1, v.uv0.x);
            v0 = std::min(v0, v.uv0.y);
            v1 = std::max(v1, v.uv0.y);
        }
        if (x1 <= x0 || y1 <= y0) {
            continue;
        }
        // One draw has one tint, so the quad's first indexed vertex gives the colour for the whole
        // box.
        const int first = mesh.indices[t];
        Color color = first >= 0 && static_cast<size_t>(first) < mesh.vertices.size()
                          ? mesh.vertices[static_cast<size_t>(first)].color
                          : Color::White();
        color = color * tint;
        color.a *= groupAlpha;
        if (material_.Desaturated()) {
            color = Greyed(color);
        }
        // Fully transparent quads add no draw command.
        if (color.a <= 0.0f) {
            continue;
        }
        Vector3 screen[4];
        LocalQuadToScreen(Object(), x0, y0, x1, y1, screen);
        SpriteDraw draw;
        draw.sprite = texture.empty() ? ProceduralSprites::kWhite : texture;
        draw.tint = color;
        draw.greyscale = material_.Desaturated();
        // Our texture origin is bottom-left, the draw list's top-left.
        draw.uv = texture.empty() ? RectF{0.0f, 0.0f, 1.0f, 1.0f}
                                  : RectF{u0, 1.0f - v1, u1 - u0, v1 - v0};
        DrawScreenQuad(context.list, context.targetHeight, screen, std::move(draw));
    }
}

}  // namespace baize::engine
