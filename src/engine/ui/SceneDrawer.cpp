/*
 * Builds a frame by walking cameras and canvas batches and appending their commands to draw lists.
 * Draw refreshes UiFrame, fills a new map of render targets, stores it in targets_, and then draws
 * the screen cameras and overlay batches, which can show those pictures. DrawCamera serves both
 * kinds of camera, and DrawBatch wraps each graphic in the clips of its masks and material. Screen
 * positions come with y upwards and are flipped against the target height for the list, and each
 * pushed clip must be popped again.
 */
#include "engine/ui/SceneDrawer.h"

#include <algorithm>
#include <optional>

#include "engine/scene/Scene.h"
#include "engine/ui/CameraCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiGeometry.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldRenderer.h"

namespace baize::engine {

namespace {

// A graphic whose material carries "_clipPosition" draws only below that height, or above it
// with "_Flip" at 1; the height is in units of its canvas, from the canvas's centre. The clip
// spans the canvas's width, in the draw list's top-down pixels.
std::optional<RectF> MaterialClip(const Graphic& graphic, float targetHeight) {
    const MaterialProperties& material = graphic.Material();
    if (!material.HasFloat(MaterialProperties::kClipPosition)) {
        return std::nullopt;
    }
    const Canvas* canvas = graphic.Object().GetComponentInParent<Canvas>(true);
    if (!canvas || !canvas->Object().HasRectLayout()) {
        return std::nullopt;
    }
    // The same height twice: in canvas units here and in pixels below. Their ratio converts the
    // clip position, and both must be positive for it to mean anything.
    const float units = canvas->Object().ResolvedRect().height;
    const RectF bounds = UiGeometry::ScreenBounds(canvas->Object());  // y up
    if (units <= 0.0f || bounds.height <= 0.0f) {
        return std::nullopt;
    }
    const float lineUp =
        bounds.y + bounds.height * 0.5f +
        material.GetFloat(MaterialProperties::kClipPosition) * (bounds.height / units);
    const float top = targetHeight - bounds.y - bounds.height;
    const float bottom = targetHeight - bounds.y;
    // Holding the line inside the canvas keeps both possible heights at 0 or more. A position
    // beyond an edge shows the whole canvas height or nothing.
    const float line = std::clamp(targetHeight - lineUp, top, bottom);
    if (material.GetFloat(MaterialProperties::kFlip) >= 0.5f) {
        return RectF{bounds.x, top, bounds.width, line - top};
    }
    return RectF{bounds.x, line, bounds.width, bottom - line};
}

// A graphic whose material carries "_ClipRectLeftTop" and "_ClipRectRightBottom" draws only
// inside the world rectangle those two corners (x, y of each) span, seen through its canvas's
// camera (a canvas without one draws in screen points, which are then its world points).
std::optional<RectF> MaterialRectClip(const Graphic& graphic, float targetHeight) {
    const MaterialProperties& material = graphic.Material();
    if (!material.HasVector(SceneDrawer::kClipRectLeftTop) ||
        !material.HasVector(SceneDrawer::kClipRectRightBottom)) {
        return std::nullopt;
    }
    // The camera is taken only from a canvas that exists, so the lambda can use canvas whenever
    // camera is set.
    const Canvas* canvas = UiGeometry::RootCanvasOf(graphic.Object());
    const Camera* camera = canvas ? canvas->EventCamera() : nullptr;
    auto toScreen = [&](const Vector4& corner) {
        if (!camera) {
            return Vector2{corner.x, corner.y};
        }
        const Vector3 s = camera->WorldToScreenPoint({corner.x, corner.y, canvas->WorldZ()});
        return Vector2{s.x, s.y};
    };
    const Vector2 a = toScreen(material.GetVector(SceneDrawer::kClipRectLeftTop));
    const Vector2 b = toScreen(material.GetVector(SceneDrawer::kClipRectRightBottom));
    // The corners may come in any order, whatever their names say; sorting them keeps the width
    // and height from going negative.
    const float left = std::min(a.x, b.x);
    const float right = std::max(a.x, b.x);
    const float low = std::min(a.y, b.y);
    const float high = std::max(a.y, b.y);
    return RectF{left, targetHeight - high, right - left, high - low};
}

}  // namespace

void SceneDrawer::Draw(const Scene& scene, DrawList& list, int /*screenWidth*/, int screenHeight) {
    UiFrame::Refresh(scene);
    const auto cameras = Camera::AllCameras(scene);
    // Filled beside targets_, which still holds the pictures of the previous Draw. A raw image
    // inside a render texture reads those, so no list is read while it is being written.
    RenderTargetMap targets;
    for (const CameraCapture* capture : CameraCapture::Kept(scene)) {
        targets[capture->TextureName()] = capture->Picture();
    }
    for (Camera* camera : cameras) {
        if (const auto& texture = camera->TargetTexture()) {
            // Replaces the picture of a capture with the same name, and if two cameras share a
            // texture name the later one wins, since the list is cleared first.
            RenderTargetImage& image = targets[texture->name];
            image.width = texture->width;
            image.height = texture->height;
            image.list.Clear();
            DrawCamera(scene, *camera, image.list, static_cast<float>(texture->height), &targets_);
        }
    }
    // From here on lookups see this frame's pictures. Replacing the whole map also drops targets
    // whose camera or capture is gone.
    targets_ = std::move(targets);
    for (Camera* camera : cameras) {
        if (!camera->TargetTexture()) {
            DrawCamera(scene, *camera, list, static_cast<float>(screenHeight), &targets_);
        }
    }
    for (const CanvasBatch& batch : UiFrame::OverlayBatches(scene)) {
        DrawBatch(batch, list, static_cast<float>(screenHeight), &targets_);
    }
}

void SceneDrawer::DrawCamera(const Scene& scene, const Camera& camera, DrawList& list,
                             float targetHeight, const RenderTargetMap* targets) {
    const RectF pixels = camera.PixelRect();
    // A camera on the lower half of a 1080 pixel target has y 0 and height 540, and so starts at
    // 1080 - 0 - 540 = 540 from the top.
    const RectF viewport{pixels.x, targetHeight - pixels.y - pixels.height, pixels.width,
                         pixels.height};
    list.PushClip(viewport);
    // With other clear modes, whatever the list already holds stays visible behind this camera.
    if (camera.Clear() == Camera::ClearFlags::SolidColor) {
        list.FillRect(viewport, camera.BackgroundColor());
    }
    const WorldDrawContext context{camera, list, targetHeight};
    for (const WorldRenderer* renderer : WorldRenderer::Visible(camera)) {
        renderer->Draw(context);
    }
    for (const CanvasBatch& batch : UiFrame::CameraBatches(scene, camera)) {
        DrawBatch(batch, list, targetHeight, targets);
    }
    list.PopClip();
}

void SceneDrawer::DrawBatch(const CanvasBatch& batch, DrawList& list, float targetHeight,
                            const RenderTargetMap* targets) {
    for (const UiElement& e : batch.elements) {
        // Skipping has to happen before the first PushClip, or the clips would be left on the
        // list.
        if (!e.drawn || e.alpha <= 0.0f) {
            continue;
        }
        // Each mask clips to its upright bounds on screen, so a rotated mask lets through its
        // whole bounding box.
        for (const SceneObject* mask : e.masks) {
            const RectF r = UiGeometry::ScreenBounds(*mask);
            list.PushClip({r.x, targetHeight - r.y - r.height, r.width, r.height});
        }
        const std::optional<RectF> clip = MaterialClip(*e.graphic, targetHeight);
        if (clip) {
            list.PushClip(*clip);
        }
        const std::optional<RectF> rectClip = MaterialRectClip(*e.graphic, targetHeight);
        if (rectClip) {
            list.PushClip(*rectClip);
        }
        e.graphic->Draw(UiDrawContext{list, targetHeight, e.alpha, targets});
        if (rectClip) {
            list.PopClip();
        }
        if (clip) {
            list.PopClip();
        }
        // One pop for each mask pushed above; PopClip takes no argument, so only the count keeps
        // the clips balanced.
        for (size_t i = 0; i < e.masks.size(); ++i) {
            list.PopClip();
        }
    }
}

}  // namespace baize::engine
