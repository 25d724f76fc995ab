#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "shell/windows/Window.h"

namespace baize::shell {

// One entry of the window stack, made by the opener and never changed afterwards. Entries are
// shared and compared by identity: the stack holds the very object it was given, and tweens that
// belong to the entry are tagged with it.
class WindowContentVO {
public:
    WindowContentVO(engine::SceneObject& sceneObject, bool isFullScreen, Window type,
                    bool destroyable)
        : sceneObject_(sceneObject),
          isFullScreen_(isFullScreen),
          type_(type),
          destroyable_(destroyable) {}
    WindowContentVO(const WindowContentVO&) = delete;
    WindowContentVO& operator=(const WindowContentVO&) = delete;

    // The window's root object; empty once it has been destroyed.
    engine::SceneObject* SceneObject() const { return sceneObject_.Get(); }
    const engine::Ref<engine::SceneObject>& SceneObjectRef() const { return sceneObject_; }
    bool IsFullScreen() const { return isFullScreen_; }
    Window Type() const { return type_; }
    // Destroyed on close; otherwise only deactivated, to be shown again.
    bool Destroyable() const { return destroyable_; }

private:
    const engine::Ref<engine::SceneObject> sceneObject_;
    const bool isFullScreen_;
    const Window type_;
    const bool destroyable_;
};

}  // namespace baize::shell
