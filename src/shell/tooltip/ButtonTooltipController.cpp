/*
 * Shows, fades and removes the tooltip bubble of the object it sits on. ShowTooltip has the
 * factory build first the text and then the bubble around it, and keeps references to the bubble
 * and its canvas group. HideTooltip fades that group out, and DestroyTooltip runs when the fade
 * completes. Inject must have supplied the factory before the first show.
 */
#include "shell/tooltip/ButtonTooltipController.h"

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "inject/Injector.h"
#include "shell/tooltip/TooltipAnimationSpeed.h"
#include "shell/tooltip/TooltipFactory.h"

namespace baize::shell {

void ButtonTooltipController::Inject(inject::Injector& injector) {
    TooltipFactory = injector.Get<shell::TooltipFactory>();
}

void ButtonTooltipController::ShowTooltip() {
    if (!TooltipFactory) {
        engine::Log::Error("The tooltip of ", Object().Name(), " has no factory");
        return;
    }
    engine::SceneObject* text = TooltipFactory->CreateTextForTooltip(tooltipIds);
    if (text == nullptr) {
        return;
    }
    engine::SceneObject* bubble = TooltipFactory->CreateTooltip(
        Anchor(anchroHorizontal, anchroVertical), tooltipPosition.x, tooltipPosition.y, *text);
    if (bubble == nullptr) {
        // The text already exists but has no bubble to belong to, so it is destroyed here;
        // otherwise it would stay in the scene.
        Object().GetScene().Destroy(*text);
        return;
    }
    tooltip_ = engine::Ref<engine::SceneObject>(*bubble);
    engine::CanvasGroup* group = bubble->GetComponent<engine::CanvasGroup>();
    if (group == nullptr) {
        group = &bubble->AddComponent<engine::CanvasGroup>();
    }
    tooltipCanvasGroup_ = engine::Ref<engine::CanvasGroup>(*group);
    // Made transparent before it is attached, so the fade to 1 starts from nothing.
    group->SetAlpha(0.0f);
    bubble->SetParent(&Object(), false);
    GetEngine()
        .Tweens()
        .To(*group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, 1.0f, kFadeTime)
        .SetOwner(Watch());
    tooltipVisible_ = true;
}

void ButtonTooltipController::ShowTooltipWithTimeout() {
    ShowTooltip();
    // Scheduled even if no bubble could be made; HideTooltip returns early when it finds none.
    GetEngine()
        .Tweens()
        .DelayedCall(
            TooltipAnimationSpeed::ShowDurationNormal, [this] { HideTooltip(); }, true)
        .SetOwner(Watch());
}

void ButtonTooltipController::HideTooltip() {
    engine::CanvasGroup* group = tooltipCanvasGroup_.Get();
    if (tooltip_.Get() == nullptr) {
        return;
    }
    // Cleared as the fade begins: for the next kFadeTime TooltipVisible is already false while
    // Tooltip still returns the bubble.
    tooltipVisible_ = false;
    if (group == nullptr) {
        DestroyTooltip();
        return;
    }
    GetEngine()
        .Tweens()
        .To(*group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, 0.0f, kFadeTime)
        .SetOwner(Watch())
        .OnComplete([this] { DestroyTooltip(); });
}

void ButtonTooltipController::DestroyTooltip() {
    engine::SceneObject* bubble = tooltip_.Get();
    if (bubble == nullptr) {
        return;
    }
    tooltipVisible_ = false;
    // Both references are dropped before the destruction, so code that runs during it no longer
    // finds the bubble here.
    tooltip_.Reset();
    tooltipCanvasGroup_.Reset();
    bubble->GetScene().Destroy(*bubble);
}

}  // namespace baize::shell
