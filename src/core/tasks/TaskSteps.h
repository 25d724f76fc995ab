#pragma once

namespace baize::engine {
class Engine;
class SceneObject;
}  // namespace baize::engine

namespace baize::core {

// Steps shared by the loader tasks that create windows.
class TaskSteps {
public:
    // Switches off the first camera of the tree now; on the next frame switches it on again and
    // deactivates the object, so the window is never drawn while loading.
    static void HideFromNextFrame(engine::Engine& engine, engine::SceneObject& object);
};

}  // namespace baize::core
