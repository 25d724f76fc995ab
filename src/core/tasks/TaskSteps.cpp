/*
 * Hides a new window in two steps: its camera goes off at once, and a delayed call later restores
 * the camera and deactivates the object.
 */
#include "core/tasks/TaskSteps.h"

#include "engine/loop/Engine.h"
#include "engine/scene/Ref.h"
#include "engine/world/Camera.h"

namespace baize::core {

void TaskSteps::HideFromNextFrame(engine::Engine& engine, engine::SceneObject& object) {
    engine::Ref<engine::Camera> camera = object.GetComponentInChildren<engine::Camera>(false);
    if (camera) {
        camera->SetEnabled(false);
    }
    engine::Ref<engine::SceneObject> target = object;
    engine.Tweens()
        .DelayedCall(
            0.0f,
            [camera, target] {
                // Both references are tested because either target may have been destroyed before
                // the call runs.
                if (camera) {
                    camera->SetEnabled(true);
                }
                if (target) {
                    target->SetActive(false);
                }
            },
            true)
        .SetOwner(object.Watch());
}

}  // namespace baize::core
