/*
 * Slides one piece of content at a time through a panel: in from the left to x = 0, then out to
 * either side. Show leads to Present, which shows the content at once or first hides the current
 * one and waits for the slide. Content handed over is owned by the view, which destroys it once it
 * has slid out. Slides and waits are tweens targeted at the panel, so killing those cancels
 * whatever was pending.
 */
#include "table/notices/OnTableNotificationsView.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "table/notices/IAction.h"

namespace baize::table {

void OnTableNotificationsView::Inject(inject::Injector& injector) {
    Tweens = injector.Get<engine::TweenManager>();
}

void OnTableNotificationsView::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(windowArea);
}

void OnTableNotificationsView::OnStart() {
    auto* panel = windowArea.Get();
    if (!panel) {
        return;
    }
    if (!panel->HasRectLayout()) {
        panel->AddRectLayout();
    }
    Width = panel->Layout().sizeDelta.x;
    // Parks the panel one width to the left of its shown position, so a width of 1920 gives x =
    // -1920.
    panel->Layout().anchoredPosition.x = -Width;
}

bool OnTableNotificationsView::IsVisible() const {
    return currentWindowContent.Get() != nullptr;
}

float OnTableNotificationsView::PanelX() const {
    auto* panel = windowArea.Get();
    return panel && panel->HasRectLayout() ? panel->Layout().anchoredPosition.x : 0.0f;
}

void OnTableNotificationsView::Show(engine::SceneObject& content, float seconds) {
    Present(content, seconds, true);
}

void OnTableNotificationsView::Show(engine::SceneObject& content) {
    Present(content, 0.0f, false);
}

void OnTableNotificationsView::Present(engine::SceneObject& content, float seconds, bool timed) {
    auto* panel = windowArea.Get();
    if (!panel || !Tweens) {
        return;
    }
    content.SetParent(panel, false);
    content.SetActive(false);
    if (IsVisible()) {
        // Hide must come before the delayed call below, because it kills every tween on the panel.
        // A timed newcomer sends the old content out to the right, an untimed one to the left.
        Hide(!timed);
        // The waiting content goes with the call when a later hide cancels it.
        auto waiting = std::make_shared<bool>(true);
        engine::Ref<engine::SceneObject> next(content);
        Tweens
            ->DelayedCall(kSlideTime,
                          [this, next, seconds, timed, waiting]() mutable {
                              *waiting = false;
                              if (auto* c = next.Get()) {
                                  Present(*c, seconds, timed);
                              }
                          })
            .SetTarget(panel, panel->Watch())
            .OnKill([this, next, waiting]() mutable {
                // Once the call has fired the flag is false, so the kill inside ForceShow can't
                // destroy the content being shown.
                if (*waiting) {
                    Destroy(next);
                }
            });
        return;
    }
    ForceShow(content);
    if (timed) {
        // Set after ForceShow, which would otherwise kill it. The seconds include the slide in.
        Tweens->DelayedCall(seconds, [this] { Hide(false); }).SetTarget(panel, panel->Watch());
    }
}

void OnTableNotificationsView::ForceShow(engine::SceneObject& content) {
    auto* panel = windowArea.Get();
    Destroy(hidingContent_);
    currentWindowContent = engine::Ref<engine::SceneObject>(content);
    content.SetActive(true);
    if (!content.HasRectLayout()) {
        content.AddRectLayout();
    }
    content.Layout().anchoredPosition.y = kContentY;
    KillPanelTweens();
    engine::Ref<engine::SceneObject> shown(content);
    Tweens->MoveAnchoredX(*panel, 0.0f, kSlideTime)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([shown] {
            if (auto* c = shown.Get()) {
                // Actions start only when the slide in has finished and the content still exists.
                for (IAction* action : c->GetComponentsInChildren<IAction>(true)) {
                    action->Action();
                }
            }
        });
}

void OnTableNotificationsView::Hide(bool force) {
    auto* panel = windowArea.Get();
    if (!panel || !Tweens) {
        return;
    }
    if (auto* content = currentWindowContent.Get()) {
        Tweens->KillByTarget(content);
    }
    KillPanelTweens();
    // What is sliding out is no longer the shown content.
    Destroy(hidingContent_);
    hidingContent_ = currentWindowContent;
    currentWindowContent = {};
    const float width = Width;
    Tweens->MoveAnchoredX(*panel, force ? -width : width, kSlideTime)
        .SetEase(engine::Ease::InBack)
        .OnComplete([this, width] {
            if (auto* p = windowArea.Get()) {
                // Back to the left edge for the next slide in: with a width of 1920 the panel goes
                // from 0 to 1920, then jumps to -1920.
                p->Layout().anchoredPosition.x = -width;
            }
            Destroy(hidingContent_);
        });
}

void OnTableNotificationsView::KillPanelTweens() {
    if (Tweens) {
        if (auto* panel = windowArea.Get()) {
            Tweens->KillByTarget(panel);
        }
    }
}

void OnTableNotificationsView::Destroy(engine::Ref<engine::SceneObject>& content) {
    if (auto* c = content.Get()) {
        // The reference is cleared first, so the holder never keeps content that is being
        // destroyed.
        content = {};
        if (!c->IsBeingDestroyed()) {
            GetScene().Destroy(*c);
        }
    }
}

void OnTableNotificationsView::OnReturnToPool() {
    // Killing a pending wait also destroys its waiting content, so the panel goes back empty.
    KillPanelTweens();
    Destroy(hidingContent_);
    Destroy(currentWindowContent);
}

void OnTableNotificationsView::OnEnd() {
    KillPanelTweens();
}

}  // namespace baize::table
