/*
 * Slides the message panel between its laid-out position and a spot one panel width to the left,
 * and deactivates it while hidden. Prepare scrolls the list to one end and, after a delayed call,
 * measures both positions and hides the panel at once. Show and Hide then work from these
 * positions and from the shown flag, each replacing the slide in progress. Returning to the pool
 * cancels whatever is still pending.
 */
#include "table/chat/SelectMessageDialogView.h"

#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/ScrollRect.h"
#include "inject/Injector.h"

namespace baize::table {

void SelectMessageDialogView::Inject(inject::Injector& injector) {
    Tweens = injector.Get<engine::TweenManager>();
}

void SelectMessageDialogView::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(scrollView);
}

void SelectMessageDialogView::OnStart() {
    Prepare();
}

void SelectMessageDialogView::StartAfterPool() {
    Prepare();
}

void SelectMessageDialogView::Prepare() {
    if (auto* scroll = scrollView.Get()) {
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
    if (!Tweens) {
        return;
    }
    // The layout is settled one frame later.
    Tweens
        ->DelayedCall(0.0f,
                      [this] {
                          auto& object = Object();
                          if (!object.HasRectLayout()) {
                              object.AddRectLayout();
                          }
                          openX_ = object.Layout().anchoredPosition.x;
                          const float width = object.ResolvedRect().width;
                          // With the panel laid out at x = 20 and 400 wide, the closed position is
                          // -380.
                          closedX_ = openX_ - width;
                          ready_ = true;
                          // Hide does nothing unless the panel counts as shown, so the flag is
                          // raised first to force the closed state.
                          shown_ = true;
                          Hide(0.0f);
                      })
        .SetOwner(Watch());
}

void SelectMessageDialogView::Show(float time) {
    if (shown_ || !Tweens) {
        return;
    }
    shown_ = true;
    // An unfinished hide would deactivate the panel at its end, so it is killed before the panel
    // is opened again.
    Tweens->KillByTarget(&Object());
    Object().SetActive(true);
    Tweens->MoveAnchoredX(Object(), openX_, time);
}

void SelectMessageDialogView::Hide(float time) {
    if (!shown_ || !Tweens) {
        return;
    }
    shown_ = false;
    Tweens->KillByTarget(&Object());
    if (time > 0.0f) {
        Tweens->MoveAnchoredX(Object(), closedX_, time).OnComplete([this] {
            if (auto* scroll = scrollView.Get()) {
                scroll->StopMovement();
            }
            // Deactivated only when the slide is over, as the panel would otherwise vanish at
            // once.
            Object().SetActive(false);
        });
        return;
    }
    if (Object().HasRectLayout()) {
        Object().Layout().anchoredPosition.x = closedX_;
    }
    Object().SetActive(false);
}

void SelectMessageDialogView::OnReturnToPool() {
    if (Tweens) {
        Tweens->KillByOwner(Watch());
        Tweens->KillByTarget(&Object());
    }
    ready_ = false;
}

void SelectMessageDialogView::OnEnd() {
    OnReturnToPool();
}

}  // namespace baize::table
