/*
 * On each update, turns the height of clipBase relative to the camera into canvas units and hands
 * it to the image's material. Inject has to run before StartAfterPool, which looks up the Camera
 * component on the injected object and the canvas above this one.
 */
#include "table/strength/StrengthMetterClipper.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/world/Camera.h"
#include "inject/Injector.h"

namespace baize::table {

void StrengthMetterClipper::Inject(inject::Injector& injector) {
    CameraObject =
        engine::Ref<engine::SceneObject>(injector.TryGet<engine::SceneObject>("Main Camera").get());
}

void StrengthMetterClipper::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(Renderer);
    map.Remap(clipBase);
}

void StrengthMetterClipper::StartAfterPool() {
    engine::Canvas* canvas = Object().GetComponentInParent<engine::Canvas>(true);
    canvasRectTransform = engine::Ref<engine::SceneObject>(canvas ? &canvas->Object() : nullptr);
    engine::SceneObject* cameraObject = CameraObject.Get();
    Camera = engine::Ref<engine::Camera>(cameraObject ? cameraObject->GetComponent<engine::Camera>()
                                                      : nullptr);
}

void StrengthMetterClipper::Update() {
    engine::Camera* camera = Camera.Get();
    engine::Image* image = Renderer.Get();
    engine::SceneObject* base = clipBase.Get();
    if (!camera || !image || !base) {
        return;
    }
    engine::SceneObject* canvas = canvasRectTransform.Get();
    // A missing canvas or rect layout gives height 0, so the position written is 0.
    const float canvasHeight =
        canvas && canvas->HasRectLayout() ? canvas->ResolvedRect().height : 0.0f;
    // Offset over orthographic size, scaled to half the canvas: 2.5 above a camera of size 5, on a
    // canvas 1080 high, gives 0.5 * 540 = 270.
    const float position = (base->Position().y - camera->Object().Position().y) /
                           camera->OrthographicSize() * (canvasHeight * 0.5f);
    image->Material().SetFloat(kClipPosition, position);
    image->Material().SetFloat(kFlip, Flip ? 1.0f : 0.0f);
}

}  // namespace baize::table
