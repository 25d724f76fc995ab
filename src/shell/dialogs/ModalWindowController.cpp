/*
 * Fits a dialog's panel into its frame. The panel is parented first; a deferred pass after start
 * then caps the layout elements that ask for too much width and expands the panel, in that order,
 * so that the expansion works with the capped widths. Frame and panel are held as refs, and the
 * pass gives up if either is empty.
 */
#include "shell/dialogs/ModalWindowController.h"

#include "core/types/NotImplementedError.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/LayoutGroup.h"
#include "shell/dialogs/ExpandPanel.h"

namespace baize::shell {

void ModalWindowController::SetDialogueWindowFrame(engine::SceneObject& dialogPanel) {
    panel = dialogPanel;
    if (engine::SceneObject* frame = DialogueWindow.Get()) {
        dialogPanel.SetParent(frame, false);
    }
}

shop::PurchasePlaces ModalWindowController::GetAnalyticsPurchasePlace() const {
    throw core::NotImplementedError("ModalWindowController has no purchase place");
}

void ModalWindowController::OnStart() {
    // The owner ties the delayed call to this controller, because the lambda holds a bare this.
    GetEngine().Tweens().DelayedCall(0.0f, [this] { LayOut(); }).SetOwner(Watch());
}

void ModalWindowController::LayOut() {
    engine::SceneObject* frame = DialogueWindow.Get();
    engine::SceneObject* content = panel.Get();
    if (frame == nullptr || content == nullptr || !frame->HasRectLayout()) {
        return;
    }
    // With a frame 900 wide the limit is 700: an element asking for 850 is set to 700, one asking
    // for 500 keeps its width.
    const float limit = frame->ResolvedRect().width - kFrameMargin;
    for (auto* element : content->GetComponentsInChildren<engine::LayoutElement>(true)) {
        // The element's own width, or what the object's other parts ask for (a text's width).
        if (engine::LayoutUtility::GetPreferredSize(element->Object(), 0) > limit) {
            element->SetPreferredSize(limit, element->PreferredHeight());
        }
    }
    if (auto* expand = content->GetComponent<ExpandPanel>()) {
        expand->Expand();
    }
}

void ModalWindowController::RemapReferences(const engine::ReferenceMap& map) {
    WindowController::RemapReferences(map);
    map.Remap(DialogueWindow);
    map.Remap(panel);
}

}  // namespace baize::shell
