/*
 * Cameras are rendered in turn into one draw list that the component keeps, and the kept pictures
 * in a scene can then be gathered. All cameras of a capture share that list, so their order in the
 * vector is the order of drawing.
 */
#include "engine/ui/CameraCapture.h"

#include "engine/scene/Scene.h"
#include "engine/ui/SceneDrawer.h"
#include "engine/ui/UiFrame.h"
#include "engine/world/Camera.h"

namespace baize::engine {

void CameraCapture::Capture(const std::string& textureName, int width, int height,
                            const std::vector<Camera*>& cameras) {
    textureName_ = textureName;
    // Starting from a fresh image drops the previous capture's draw list, so a repeated capture
    // replaces the old picture.
    picture_ = RenderTargetImage{};
    picture_.width = width;
    picture_.height = height;
    hasPicture_ = true;
    const Scene& scene = GetScene();
    UiFrame::Refresh(scene);
    for (Camera* camera : cameras) {
        if (!camera) {
            continue;
        }
        // The camera's own target is held here and moved back after drawing.
        auto own = camera->TargetTexture();
        camera->SetTargetTexture(RenderTexture{textureName, width, height});
        SceneDrawer::DrawCamera(scene, *camera, picture_.list, static_cast<float>(height), nullptr);
        camera->SetTargetTexture(std::move(own));
    }
}

std::vector<const CameraCapture*> CameraCapture::Kept(const Scene& scene) {
    std::vector<const CameraCapture*> out;
    scene.ForEachObject([&out](SceneObject& o) {
        if (!o.ActiveInHierarchy()) {
            return;
        }
        for (const CameraCapture* c : o.GetComponents<CameraCapture>()) {
            if (c->Enabled() && c->HasPicture()) {
                out.push_back(c);
            }
        }
    });
    return out;
}

}  // namespace baize::engine
