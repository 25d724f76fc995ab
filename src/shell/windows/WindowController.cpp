/*
 * Default window behaviour: activation toggles the whole object, and a window without a camera
 * ignores its stack order.
 */
#include "shell/windows/WindowController.h"

namespace baize::shell {

void WindowController::Activate() {
    Object().SetActive(true);
}

void WindowController::Deactivate() {
    Object().SetActive(false);
}

void WindowController::SetWindowOrder(int order) {
    if (engine::Camera* c = camera.Get()) {
        c->SetDepth(static_cast<float>(order * 5 + 10));
    }
}

}  // namespace baize::shell
