/*
 * Animates the tap marker in a self-renewing loop: enabling it starts a pulse, each pulse books
 * the next, and disabling or destroying it kills what is pending.
 */
#include "table/tutorial/TapIndicator.h"

#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/tween/TweenManager.h"

namespace baize::table {

void TapIndicator::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(hand);
}

void TapIndicator::OnEnable() {
    Pulse();
}

void TapIndicator::Pulse() {
    auto& tweens = GetEngine().Tweens();
    if (auto* h = hand.Get()) {
        engine::Sequence beat = tweens.CreateSequence();
        // Half the interval up and half down: with 1.0 s, the hand takes 0.5 s to reach 1.1 and
        // 0.5 s to return.
        beat.Append(tweens.ScaleTo(*h, 1.1f, waveInterval * 0.5f).SetEase(engine::Ease::InOutSine));
        beat.Append(tweens.ScaleTo(*h, 1.0f, waveInterval * 0.5f).SetEase(engine::Ease::InOutSine));
        beat.SetIgnoreTimeScale(true).SetOwner(Watch());
    }
    if (waveTemplate) {
        GetScene().Instantiate(*waveTemplate, &Object());
    }
    if (waveInterval > 0.0f) {
        tweens.DelayedCall(waveInterval, [this] { Pulse(); }).SetOwner(Watch());
    }
}

// The pending call holds a raw this, and left alive it would run beside the loop that a later
// OnEnable starts.
void TapIndicator::OnDisable() {
    GetEngine().Tweens().KillByOwner(Watch());
}

void TapIndicator::OnDestroy() {
    GetEngine().Tweens().KillByOwner(Watch());
}

}  // namespace baize::table
