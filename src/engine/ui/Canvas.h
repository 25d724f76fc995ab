#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Vector.h"
#include "engine/world/Camera.h"

namespace baize::engine {

// Root of an interface tree. Screen-space canvases size their rectangle to the screen (or to
// their camera's viewport) divided by the scale factor; a world-space canvas keeps its own
// rectangle and is placed by its object's transform. Nested canvases with OverrideSorting draw
// in their own sort slot; other nested canvases are plain containers.
class Canvas : public Cloneable<Canvas> {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode Mode() const { return mode_; }
    void SetRenderMode(RenderMode mode) { mode_ = mode; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    Camera* WorldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera) { worldCamera_ = Ref<Camera>(camera); }
    float PlaneDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance) { planeDistance_ = distance; }

    bool IsRootCanvas() const;
    // Screen pixels per canvas unit.
    float ScaleFactor() const { return scaleFactor_; }
    // The camera that turns screen points into this canvas's points: none for overlays and for
    // camera canvases without a camera (which then behave as overlays).
    Camera* EventCamera() const;
    bool IsOverlay() const { return EventCamera() == nullptr; }

    // Brings the scale factor and a screen-space canvas's rectangle up to date.
    void Refresh();

    // A copied tree's canvas draws with the copy of its camera.
    void RemapReferences(const ReferenceMap& map) override;

    // Canvas points are the root's own space (a screen-space canvas: 0..size, y up).
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;
    std::optional<Vector2> ScreenToCanvas(Vector2 screen) const;
    Vector3 CanvasToWorld(Vector2 canvasPoint, float localZ = 0.0f) const;
    // World z of the canvas plane (overlay: 0).
    float WorldZ() const;

    // Active, enabled root canvases of the scene, in tree order.
    static std::vector<Canvas*> RootCanvases(const Scene& scene);

protected:
    void OnEnable() override { Refresh(); }

private:
    RenderMode mode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    float scaleFactor_ = 1.0f;
};

// Scales a screen-space canvas with the screen: the canvas keeps the reference resolution's
// width (match 0), height (match 1) or a logarithmic blend between them.
class CanvasScaler : public Cloneable<CanvasScaler> {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode Mode() const { return mode_; }
    void SetMode(ScaleMode mode) { mode_ = mode; }
    Vector2 ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 resolution) {
        reference_ = resolution;
        mode_ = ScaleMode::ScaleWithScreenSize;
    }
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) {
        match_ = match < 0.0f ? 0.0f : (match > 1.0f ? 1.0f : match);
    }
    float ScaleFactor() const { return constantScale_; }
    void SetScaleFactor(float scale) { constantScale_ = scale > 0.0f ? scale : 1.0f; }

    // The scale for a target of width x height pixels.
    float ScaleFor(float width, float height) const;

private:
    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    Vector2 reference_{800.0f, 600.0f};
    float match_ = 0.0f;
    float constantScale_ = 1.0f;
};

// Makes a root canvas's graphics visible to the event system's raycasts.
class GraphicRaycaster : public Cloneable<GraphicRaycaster> {};

// Alpha, interactability and raycast blocking for a whole subtree.
class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    // The combined effect of the groups on the object and above it (up to a group that ignores
    // its parents). Disabled groups have no effect.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const SceneObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

// Clips its children to its rectangle, for drawing and for raycasts. Its own graphic is drawn
// only with ShowMaskGraphic.
class Mask : public Cloneable<Mask> {
public:
    bool ShowMaskGraphic() const { return showGraphic_; }
    void SetShowMaskGraphic(bool show) { showGraphic_ = show; }

private:
    bool showGraphic_ = true;
};

}  // namespace baize::engine
