/*
 * Shows one captured picture in place of a group of canvases and can swap them back.
 * ReplaceContent takes the picture if renderTexture is still empty, then enables the image and
 * deactivates the canvases. SwitchContentBack undoes the swap but keeps the picture's name, so a
 * later replacement shows the same picture again.
 */
#include "shell/transitions/ReplaceContentWithScreenShotNew.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/CameraCapture.h"
#include "engine/world/Camera.h"
#include "engine/world/Screen.h"

namespace baize::shell {

void ReplaceContentWithScreenShotNew::RemapReferences(const engine::ReferenceMap& map) {
    for (auto& canvas : objectsToRender) {
        map.Remap(canvas);
    }
    map.Remap(image);
}

void ReplaceContentWithScreenShotNew::TakePicture() {
    // The counter is shared by all instances, so two objects of the same name still get different
    // picture names, ending in /1 and /2 for instance.
    static int taken = 0;
    renderTexture = "ScreenShot/" + Object().Name() + "/" + std::to_string(++taken);
    std::vector<engine::Camera*> cameras;
    for (auto& canvas : objectsToRender) {
        engine::Camera* camera = canvas ? canvas->WorldCamera() : nullptr;
        // Canvases can share a camera; listing it once keeps it from being handed to the capture
        // twice.
        if (camera && std::find(cameras.begin(), cameras.end(), camera) == cameras.end()) {
            cameras.push_back(camera);
        }
    }
    // Cameras of equal depth keep the order of their canvases in objectsToRender.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const auto* a, const auto* b) { return a->Depth() < b->Depth(); });
    auto* capture = GetComponent<engine::CameraCapture>();
    if (!capture) {
        capture = &Object().AddComponent<engine::CameraCapture>();
    }
    capture->Capture(renderTexture, engine::Screen::Width(), engine::Screen::Height(), cameras);
}

void ReplaceContentWithScreenShotNew::ReplaceContent() {
    if (renderTexture.empty()) {
        // The capture is asked for before the canvases are deactivated below.
        TakePicture();
    }
    if (engine::RawImage* raw = image.Get()) {
        raw->SetTexture(renderTexture);
        raw->SetEnabled(true);
    }
    for (auto& canvas : objectsToRender) {
        if (engine::Canvas* c = canvas.Get()) {
            c->Object().SetActive(false);
        }
    }
}

void ReplaceContentWithScreenShotNew::SwitchContentBack() {
    if (engine::RawImage* raw = image.Get()) {
        raw->SetEnabled(false);
    }
    for (auto& canvas : objectsToRender) {
        if (engine::Canvas* c = canvas.Get()) {
            c->Object().SetActive(true);
        }
    }
}

}  // namespace baize::shell
