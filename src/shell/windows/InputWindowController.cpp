/*
 * Mirrors the shared animation flag onto a canvas group. OnStart subscribes Apply to changes of
 * the flag and then runs it once, so the group also matches a flag that was set before the
 * subscription existed.
 */
#include "shell/windows/InputWindowController.h"

#include "inject/Injector.h"
#include "shell/windows/WindowAnimationModel.h"

namespace baize::shell {

void InputWindowController::Inject(inject::Injector& injector) {
    WindowAnimationModel = injector.Get<shell::WindowAnimationModel>();
}

void InputWindowController::OnStart() {
    // Apply reads the model without a check, so without a model nothing may be subscribed.
    if (!WindowAnimationModel) {
        return;
    }
    Connections().Add(
        WindowAnimationModel->IsAnimationPlay.ValueChanged.Subscribe([this] { Apply(); }));
    Apply();
}

void InputWindowController::Apply() {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetBlocksRaycasts(!WindowAnimationModel->IsAnimationPlay.Value());
    }
}

}  // namespace baize::shell
