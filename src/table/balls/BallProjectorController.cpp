/*
 * Resolves the light once at injection, then on each update puts the object on the line from the
 * light through its parent ball; without a parent or a light it stays where it is.
 */
#include "table/balls/BallProjectorController.h"

#include "engine/scene/SceneObject.h"
#include "inject/Injector.h"

namespace baize::table {

void BallProjectorController::Inject(inject::Injector& injector) {
    if (auto light = injector.TryGet<engine::SceneObject>("Light")) {
        Light = engine::Ref<engine::SceneObject>(*light);
    }
}

void BallProjectorController::Update() {
    engine::SceneObject* ball = Object().Parent();
    engine::SceneObject* light = Light.Get();
    if (!ball || !light) {
        return;
    }
    const engine::Vector3 b = ball->Position();
    const engine::Vector3 d = b - light->Position();
    const float length = d.Length();
    // The length test avoids dividing by zero when ball and light coincide; the object then sits
    // on the ball itself.
    Object().SetPosition(length > 0.00001f ? b + kOffset * (d / length) : b);
}

}  // namespace baize::table
