#include "engine/ui/SceneDrawer.h"

#include "engine/scene/Scene.h"
#include "engine/ui/CameraCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiGeometry.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldRenderer.h"

namespace baize::engine {

void SceneDrawer::Draw(const Scene& scene, DrawList& list, int /*screenWidth*/, int screenHeight) {
    UiFrame::Refresh(scene);
    const auto cameras = Camera::AllCameras(scene);
    RenderTargetMap targets;
    for (const CameraCapture* capture : CameraCapture::Kept(scene)) {
        targets[capture->TextureName()] = capture->Picture();
    }
    for (Camera* camera : cameras) {
        if (const auto& texture = camera->TargetTexture()) {
            RenderTargetImage& image = targets[texture->name];
            image.width = texture->width;
            image.height = texture->height;
            image.list.Clear();
            DrawCamera(scene, *camera, image.list, static_cast<float>(texture->height), &targets_);
        }
    }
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
    const RectF viewport{pixels.x, targetHeight - pixels.y - pixels.height, pixels.width,
                         pixels.height};
    list.PushClip(viewport);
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
        if (!e.drawn || e.alpha <= 0.0f) {
            continue;
        }
        for (const SceneObject* mask : e.masks) {
            const RectF r = UiGeometry::ScreenBounds(*mask);
            list.PushClip({r.x, targetHeight - r.y - r.height, r.width, r.height});
        }
        e.graphic->Draw(UiDrawContext{list, targetHeight, e.alpha, targets});
        for (size_t i = 0; i < e.masks.size(); ++i) {
            list.PopClip();
        }
    }
}

}  // namespace baize::engine
