/*
 * Builds the fades as tweens on the canvas group that is found by following Content to its target
 * object. If any link of that chain is missing, the caller gets an empty tween and the alpha stays
 * as it is.
 */
#include "shell/dialogs/ModalWindowAnimation.h"

#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "shell/windows/WindowAnimationModel.h"

namespace baize::shell {

engine::Tween ModalWindowAnimation::FadeTo(float alpha) {
    const common::GetContent* content = Content.Get();
    engine::SceneObject* target = content ? content->Content.Get() : nullptr;
    engine::CanvasGroup* group = target ? target->GetComponent<engine::CanvasGroup>() : nullptr;
    if (group == nullptr) {
        return {};
    }
    return GetEngine()
        .Tweens()
        .To(*group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, alpha,
            WindowAnimationModel::AnimationSpeed::VeryFast)
        .SetIgnoreTimeScale(true)
        .SetOwner(Watch());
}

void ModalWindowAnimation::OnDestroy() {
    // Completing the fades leaves the alpha at its end value, not somewhere in between.
    GetEngine().Tweens().KillByOwner(*this, true);
}

}  // namespace baize::shell
