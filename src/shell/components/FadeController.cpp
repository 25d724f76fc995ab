/*
 * Starts one alpha tween on the object's canvas group and remembers the group, so that the tween
 * can be stopped when this component is destroyed.
 */
#include "shell/components/FadeController.h"

#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"

namespace baize::shell {

void FadeController::Start() {
    Fade(initialAlpha, endingAlpha);
}

void FadeController::Fade(float from, float to) {
    auto* canvasGroup = GetComponent<engine::CanvasGroup>();
    group = engine::Ref<engine::CanvasGroup>(canvasGroup);
    if (!canvasGroup) {
        return;
    }
    // Set at once, not by the tween, so the group already has the starting alpha during the delay.
    canvasGroup->SetAlpha(from);
    GetEngine()
        .Tweens()
        .To(*canvasGroup, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, to, time)
        .SetDelay(delay);
}

void FadeController::OnDestroy() {
    if (auto* canvasGroup = group.Get()) {
        GetEngine().Tweens().KillByTarget(canvasGroup);
    }
}

}  // namespace baize::shell
