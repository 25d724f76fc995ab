/*
 * Compares once, at creation; CurrentPlatform is Linux here, so an object left at the default
 * Android stays active.
 */
#include "shell/layout/PlatformDisablerController.h"

#include "engine/scene/SceneObject.h"

namespace baize::shell {

void PlatformDisablerController::OnCreate() {
    if (Platform == CurrentPlatform()) {
        Object().SetActive(false);
    }
}

}  // namespace baize::shell
