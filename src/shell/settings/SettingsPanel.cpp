/*
 * Slides a panel between two anchored y positions and fades its CanvasGroup, if it has one.
 * OnStart records the hidden position that Hide returns to, so it must run before the panel is
 * moved. isShown flips as soon as Show or Hide is called, not when the motion ends, so a Toggle in
 * mid-slide turns the panel round.
 */
#include "shell/settings/SettingsPanel.h"

#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"

namespace baize::shell {

void SettingsPanel::OnStart() {
    Object().SetActive(false);
    group_ = engine::Ref<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
    hiddenPosition = Object().AddRectLayout().anchoredPosition.y;
}

void SettingsPanel::OnEnd() {
    if (auto* group = group_.Get()) {
        GetEngine().Tweens().KillByTarget(group);
    }
}

void SettingsPanel::KillTweens() {
    auto& tweens = GetEngine().Tweens();
    tweens.KillByTarget(&Object());
    if (auto* group = group_.Get()) {
        tweens.KillByTarget(group);
    }
}

void SettingsPanel::Show() {
    // Also drops an unfinished Hide, whose completion would deactivate the panel just shown.
    KillTweens();
    auto& tweens = GetEngine().Tweens();
    tweens.MoveAnchoredY(Object(), shownPosition, animationTime).SetIgnoreTimeScale(true);
    if (auto* group = group_.Get()) {
        tweens
            .To(*group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, 1.0f,
                animationTime)
            .SetIgnoreTimeScale(true);
    }
    Object().SetActive(true);
    isShown = true;
}

void SettingsPanel::Hide() {
    KillTweens();
    auto& tweens = GetEngine().Tweens();
    engine::SceneObject* object = &Object();
    // The slide alone switches the object off; the fade takes the same animationTime, so the panel
    // is not cut off half faded.
    tweens.MoveAnchoredY(*object, hiddenPosition, animationTime)
        .SetIgnoreTimeScale(true)
        .OnComplete([object] { object->SetActive(false); });
    if (auto* group = group_.Get()) {
        tweens
            .To(*group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, 0.0f,
                animationTime)
            .SetIgnoreTimeScale(true);
    }
    isShown = false;
}

void SettingsPanel::Toggle() {
    if (isShown) {
        Hide();
    } else {
        Show();
    }
}

void SettingsPanel::HideIfShown() {
    if (isShown) {
        Hide();
    }
}

}  // namespace baize::shell
