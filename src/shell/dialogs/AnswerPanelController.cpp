/*
 * Fills a dialog's footer by moving the given buttons under it; null entries, which ButtonFactory
 * returns for a missing template, are skipped.
 */
#include "shell/dialogs/AnswerPanelController.h"

#include "core/signals/WindowSignals.h"
#include "inject/Injector.h"

namespace baize::shell {

void AnswerPanelController::Inject(inject::Injector& injector) {
    CloseTopWindowSignal = injector.Get<core::CloseTopWindowSignal>();
}

void AnswerPanelController::CreateButtons(const std::vector<engine::SceneObject*>& buttons) {
    for (engine::SceneObject* button : buttons) {
        if (button != nullptr) {
            button->SetParent(&Object(), false);
        }
    }
}

}  // namespace baize::shell
