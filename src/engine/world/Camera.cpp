/*
 * Converts between target pixels and world units for an orthographic camera, and finds the cameras
 * of a scene. Both conversions rest on the pixel viewport and the two units-per-pixel factors, so
 * a change of target, viewport, size or aspect takes effect on the next call.
 */
#include "engine/world/Camera.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/world/Screen.h"

namespace baize::engine {

int Camera::TargetWidth() const {
    return target_ ? target_->width : Screen::Width();
}

int Camera::TargetHeight() const {
    return target_ ? target_->height : Screen::Height();
}

RectF Camera::PixelRect() const {
    const float w = static_cast<float>(TargetWidth());
    const float h = static_cast<float>(TargetHeight());
    return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

float Camera::Aspect() const {
    if (aspect_) {
        return *aspect_;
    }
    const RectF r = PixelRect();
    // A viewport without height counts as square, which avoids a division by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

float Camera::UnitsPerPixel() const {
    const RectF r = PixelRect();
    // Size 5 on a viewport 1000 pixels high gives 10 / 1000 = 0.01 units per pixel. Zero marks an
    // empty viewport.
    return r.height > 0.0f ? 2.0f * orthographicSize_ / r.height : 0.0f;
}

float Camera::HorizontalUnitsPerPixel() const {
    const RectF r = PixelRect();
    if (!aspect_ || r.width <= 0.0f) {
        return UnitsPerPixel();
    }
    // With size 5, a set aspect of 2 and a width of 1000 pixels this is 20 / 1000 = 0.02.
    return 2.0f * orthographicSize_ * *aspect_ / r.width;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const RectF r = PixelRect();
    const float upp = UnitsPerPixel();
    const float uppX = HorizontalUnitsPerPixel();
    // Offsets are taken from the viewport's centre, which lies on the camera's axis.
    const Vector3 local{(screen.x - r.x - r.width * 0.5f) * uppX,
                        (screen.y - r.y - r.height * 0.5f) * upp, screen.z};
    return Object().Position() + Object().Rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const RectF r = PixelRect();
    const float upp = UnitsPerPixel();
    const float uppX = HorizontalUnitsPerPixel();
    const Vector3 local = Object().Rotation().Inverse() * (world - Object().Position());
    // An empty viewport has no scale to divide by, so its corner is returned, still with the
    // depth.
    if (upp <= 0.0f || uppX <= 0.0f) {
        return {r.x, r.y, local.z};
    }
    return {local.x / uppX + r.x + r.width * 0.5f, local.y / upp + r.y + r.height * 0.5f, local.z};
}

std::vector<Camera*> Camera::AllCameras(const Scene& scene) {
    std::vector<Camera*> out;
    scene.ForEachObject([&out](SceneObject& o) {
        if (!o.ActiveInHierarchy()) {
            return;
        }
        for (Camera* c : o.GetComponents<Camera>()) {
            if (c->Enabled()) {
                out.push_back(c);
            }
        }
    });
    // The stable sort is what keeps cameras of equal depth in tree order.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    return out;
}

Camera* Camera::FindByName(const Scene& scene, const std::string& name) {
    SceneObject* o = scene.Find(name);
    return o ? o->GetComponent<Camera>() : nullptr;
}

Camera* Camera::Main(const Scene& scene) {
    // The list is sorted by depth, so of several tagged cameras the one with the lowest depth
    // wins.
    for (Camera* c : AllCameras(scene)) {
        if (c->Object().Tag() == "MainCamera") {
            return c;
        }
    }
    return nullptr;
}

}  // namespace baize::engine
