/*
 * Sizes root canvases to the screen or their camera's view and converts points between canvas,
 * screen and world space. Refresh sets the scale factor and layout that the conversions rely on,
 * so it has to run first and again after a change of screen size, mode or scaler. CanvasScaler
 * supplies the scale, while CanvasGroup separately combines opacity and input flags up the object
 * tree.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/template/ReferenceMap.h"
#include "engine/world/Screen.h"

namespace baize::engine {

// The walk starts at the parent, so the canvas does not find itself. A disabled canvas higher up
// still counts and makes this one nested.
bool Canvas::IsRootCanvas() const {
    for (const SceneObject* o = Object().Parent(); o; o = o->Parent()) {
        if (o->GetComponent<Canvas>()) {
            return false;
        }
    }
    return true;
}

Camera* Canvas::EventCamera() const {
    if (mode_ == RenderMode::ScreenSpaceOverlay) {
        return nullptr;
    }
    return worldCamera_.Get();
}

void Canvas::Refresh() {
    if (!IsRootCanvas()) {
        return;
    }
    Camera* camera = EventCamera();
    float width = static_cast<float>(Screen::Width());
    float height = static_cast<float>(Screen::Height());
    // Without a camera, this mode keeps the full screen size set above.
    if (mode_ == RenderMode::ScreenSpaceCamera && camera) {
        const RectF r = camera->PixelRect();
        width = r.width;
        height = r.height;
    }
    if (mode_ == RenderMode::WorldSpace) {
        scaleFactor_ = 1.0f;
        Object().AddRectLayout();
        return;
    }
    const CanvasScaler* scaler = Object().GetComponent<CanvasScaler>();
    scaleFactor_ = scaler ? scaler->ScaleFor(width, height) : 1.0f;
    RectLayout& layout = Object().AddRectLayout();
    layout.anchorMin = {0.0f, 0.0f};
    layout.anchorMax = {0.0f, 0.0f};
    layout.pivot = {0.0f, 0.0f};
    layout.anchoredPosition = {0.0f, 0.0f};
    // Dividing by the scale makes the scaled layout fill the view again: 1920 x 1080 pixels at
    // scale 1.5 give a layout of 1280 x 720 units.
    layout.sizeDelta = {width / scaleFactor_, height / scaleFactor_};
}

void Canvas::RemapReferences(const ReferenceMap& map) {
    map.Remap(worldCamera_);
}

// In world space this goes through CanvasToWorld, which in the other modes calls back here. The
// mode checks in both keep the two from recursing endlessly.
Vector2 Canvas::CanvasToScreen(Vector2 p) const {
    Camera* camera = EventCamera();
    if (mode_ == RenderMode::WorldSpace && camera) {
        const Vector3 s = camera->WorldToScreenPoint(CanvasToWorld(p));
        return {s.x, s.y};
    }
    Vector2 origin;
    if (camera) {
        const RectF r = camera->PixelRect();
        origin = {r.x, r.y};
    }
    return origin + p * scaleFactor_;
}

std::optional<Vector2> Canvas::ScreenToCanvas(Vector2 screen) const {
    Camera* camera = EventCamera();
    if (mode_ == RenderMode::WorldSpace) {
        if (!camera) {
            return std::nullopt;
        }
        const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
        const Vector3 local = Object().InverseTransformPoint(world);
        return Vector2{local.x, local.y};
    }
    Vector2 origin;
    if (camera) {
        const RectF r = camera->PixelRect();
        origin = {r.x, r.y};
    }
    if (scaleFactor_ <= 0.0f) {
        return std::nullopt;
    }
    return (screen - origin) * (1.0f / scaleFactor_);
}

Vector3 Canvas::CanvasToWorld(Vector2 p, float localZ) const {
    if (mode_ == RenderMode::WorldSpace) {
        return Object().TransformPoint({p.x, p.y, localZ});
    }
    Camera* camera = EventCamera();
    if (!camera) {
        // With no camera, world x and y are simply screen pixels.
        const Vector2 s = CanvasToScreen(p);
        return {s.x, s.y, localZ};
    }
    const Vector2 s = CanvasToScreen(p);
    return camera->ScreenToWorldPoint({s.x, s.y, planeDistance_ + localZ});
}

float Canvas::WorldZ() const {
    return CanvasToWorld({0.0f, 0.0f}).z;
}

std::vector<Canvas*> Canvas::RootCanvases(const Scene& scene) {
    std::vector<Canvas*> out;
    scene.ForEachObject([&out](SceneObject& o) {
        if (!o.ActiveInHierarchy()) {
            return;
        }
        if (auto* c = o.GetComponent<Canvas>(); c && c->Enabled() && c->IsRootCanvas()) {
            out.push_back(c);
        }
    });
    return out;
}

float CanvasScaler::ScaleFor(float width, float height) const {
    if (mode_ == ScaleMode::ConstantPixelSize || reference_.x <= 0.0f || reference_.y <= 0.0f ||
        width <= 0.0f || height <= 0.0f) {
        return constantScale_;
    }
    // Blending in log space keeps the scale symmetric between wider and taller screens.
    const float logWidth = std::log2(width / reference_.x);
    const float logHeight = std::log2(height / reference_.y);
    // With a 1920 x 1080 reference, a 3840 x 1080 view gives logs 1 and 0. A match of 0 then
    // yields scale 2, a match of 1 yields 1, and 0.5 yields about 1.41.
    return std::pow(2.0f, logWidth + (logHeight - logWidth) * match_);
}

// Alphas multiply, so 0.5 inside 0.5 gives 0.25, while one false flag is enough to turn that flag
// off.
CanvasGroup::Effect CanvasGroup::EffectOn(const SceneObject& object) {
    Effect effect;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        bool stop = false;
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) {
                continue;
            }
            effect.alpha *= g->alpha_;
            effect.interactable = effect.interactable && g->interactable_;
            effect.blocksRaycasts = effect.blocksRaycasts && g->blocksRaycasts_;
            // The stop takes effect only after this object's remaining groups are applied; a
            // disabled group cannot cause it.
            stop = stop || g->ignoreParentGroups_;
        }
        if (stop) {
            break;
        }
    }
    return effect;
}

}  // namespace baize::engine
