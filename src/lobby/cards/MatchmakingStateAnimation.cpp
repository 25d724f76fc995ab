/*
 * Runs one alpha tween for each canvas group below the object, inactive ones included, with this
 * component as their owner.
 */
#include "lobby/cards/MatchmakingStateAnimation.h"

#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"

namespace baize::lobby {

void MatchmakingStateAnimation::FadeAll(float alpha) {
    for (engine::CanvasGroup* group : Object().GetComponentsInChildren<engine::CanvasGroup>(true)) {
        GetEngine()
            .Tweens()
            .To(*group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, alpha,
                kFadeTime)
            .SetOwner(Watch());
    }
}

void MatchmakingStateAnimation::OnDestroy() {
    // Fades last 0.3 s and can outlive the component, so those still running are stopped by owner.
    GetEngine().Tweens().KillByOwner(*this);
}

}  // namespace baize::lobby
