#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Vector.h"
#include "engine/world/MaterialProperties.h"

namespace baize::engine {

// One vertex of an interface mesh, in the graphic's own space.
struct UiVertex {
    Vector3 position;
    Color color = Color::White();
    Vector2 uv0;  // texture coordinates, origin bottom-left
    Vector2 uv1;  // a second channel for the material's own use
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<int> indices;  // triangles

    // Four corners (bottom-left, top-left, top-right, bottom-right) as two triangles.
    void AddQuad(const UiVertex (&corners)[4]);
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

// A component that changes the mesh of the graphic on its object after it was built.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(UiMesh& mesh) const = 0;
};

// What a camera drew into a render texture this frame.
struct RenderTargetImage {
    DrawList list;
    int width = 0;
    int height = 0;
};

struct UiDrawContext {
    DrawList& list;
    float targetHeight = 0.0f;
    float alpha = 1.0f;  // canvas groups above the graphic
    const std::map<std::string, RenderTargetImage>* targets = nullptr;
};

// Base of the drawn interface elements: colour, raycast target, material. The colour that is
// drawn is the colour times the selectable transition tint, the material's "_Color", the
// renderer alpha and the canvas groups' alpha.
class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    // The material by name; swapping it keeps nothing of the previous one's parameters.
    MaterialProperties& Material() { return material_; }
    const MaterialProperties& Material() const { return material_; }
    void SetMaterial(std::string name) {
        material_ = MaterialProperties();
        material_.SetName(std::move(name));
    }

    // Set by selectables' colour transitions; multiplies the colour.
    Color TransitionTint() const { return transitionTint_; }
    void SetTransitionTint(Color tint) { transitionTint_ = tint; }
    // Alpha of what draws this graphic (a toggle's check mark fades with it).
    float RendererAlpha() const { return rendererAlpha_; }
    void SetRendererAlpha(float alpha) { rendererAlpha_ = alpha; }

    // In grey when the material is the desaturated one.
    Color DrawColor(float groupAlpha) const;
    static Color Greyed(Color c);

    // The mesh after every IMeshModifier on the object had its turn.
    UiMesh BuildMesh() const;
    virtual void Draw(const UiDrawContext& context) const;
    // Whether a point in the graphic's own space hits it.
    virtual bool Raycast(Vector2 localPoint) const;

protected:
    // A quad of the rectangle in the graphic's colour, texture coordinates 0..1.
    virtual void PopulateMesh(UiMesh& mesh) const;
    // The sprite or texture the mesh shows; empty for plain colour.
    virtual std::string MainTexture() const { return {}; }
    bool HasMeshModifiers() const;
    // Draws the mesh as one sprite command per quad.
    void DrawMesh(const UiDrawContext& context, const UiMesh& mesh) const;

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    MaterialProperties material_;
    Color transitionTint_ = Color::White();
    float rendererAlpha_ = 1.0f;
};

// Screen corners (bottom-left, top-left, top-right, bottom-right) of a local rectangle of the
// object, as draw-list points.
void LocalQuadToScreen(const SceneObject& object, float xMin, float yMin, float xMax, float yMax,
                       Vector3 (&screen)[4]);

}  // namespace baize::engine
