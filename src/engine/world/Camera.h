#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/physics2d/QueryWorld.h"
#include "engine/render/Color.h"
#include "engine/render/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Vector.h"

namespace baize::engine {

class Scene;

// A texture a camera draws into instead of the screen; raw images show it by its name.
struct RenderTexture {
    std::string name;
    int width = 256;
    int height = 256;
    friend bool operator==(const RenderTexture&, const RenderTexture&) = default;
};

// Normalised viewport: 0..1 of the target, origin bottom-left.
struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
    friend bool operator==(const ViewportRect&, const ViewportRect&) = default;
};

// Orthographic camera looking down +z from its object's position. Screen points are pixels with
// the origin at the bottom-left of the screen (or of the target texture) and z the distance in
// front of the camera. Switching the component off stops it drawing.
class Camera : public Cloneable<Camera> {
public:
    enum class ClearFlags { SolidColor, Nothing };

    float OrthographicSize() const { return orthographicSize_; }
    // Half the viewport's height in world units; non-positive sizes are ignored.
    void SetOrthographicSize(float size) {
        if (size > 0.0f) {
            orthographicSize_ = size;
        }
    }
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    ViewportRect Rect() const { return rect_; }
    void SetRect(ViewportRect rect) { rect_ = rect; }
    LayerMask CullingMask() const { return cullingMask_; }
    void SetCullingMask(LayerMask mask) { cullingMask_ = mask; }
    ClearFlags Clear() const { return clearFlags_; }
    void SetClearFlags(ClearFlags flags) { clearFlags_ = flags; }
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }
    const std::optional<RenderTexture>& TargetTexture() const { return target_; }
    void SetTargetTexture(std::optional<RenderTexture> target) { target_ = std::move(target); }

    // Width and height of what the camera draws on: its target texture, else the screen.
    int TargetWidth() const;
    int TargetHeight() const;
    // The viewport in target pixels (origin bottom-left).
    RectF PixelRect() const;
    // Width over height of the view: the one set, else the viewport's.
    float Aspect() const;
    // A fixed aspect stretches the view across the viewport horizontally; non-positive values
    // are ignored.
    void SetAspect(float aspect) {
        if (aspect > 0.0f) {
            aspect_ = aspect;
        }
    }
    // Back to the viewport's aspect.
    void ResetAspect() { aspect_.reset(); }
    // World units per screen pixel, vertically (and horizontally unless an aspect is set).
    float UnitsPerPixel() const;
    // World units per screen pixel horizontally.
    float HorizontalUnitsPerPixel() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector2 ScreenToWorld2D(Vector2 screen) const {
        const Vector3 w = ScreenToWorldPoint({screen.x, screen.y, 0.0f});
        return {w.x, w.y};
    }

    // Active and enabled cameras of the scene, by depth (lower first; ties in tree order).
    static std::vector<Camera*> AllCameras(const Scene& scene);
    // The camera on the active object of that name, or null.
    static Camera* FindByName(const Scene& scene, const std::string& name);
    // The first active camera on an object tagged "MainCamera", or null.
    static Camera* Main(const Scene& scene);

private:
    float orthographicSize_ = 5.0f;
    float depth_ = 0.0f;
    ViewportRect rect_;
    LayerMask cullingMask_ = kAllLayers;
    ClearFlags clearFlags_ = ClearFlags::SolidColor;
    Color background_ = Color::FromRgba8(25, 30, 38);
    std::optional<RenderTexture> target_;
    std::optional<float> aspect_;
};

}  // namespace baize::engine
